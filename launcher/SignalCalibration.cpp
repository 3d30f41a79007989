/*
 * Measures loudness batch by batch and derives a microphone gain from it. Add gathers samples in
 * pending_ and passes whole batches to AddBatch, which files their levels under silence first and
 * voice second; the last voice batch triggers SuggestGain. Time is counted in samples, not by a
 * clock, so a stalled stream simply holds the current step.
 */
#include "SignalCalibration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/usblink/UnitSelection.h"

namespace voxmenu {
namespace {

constexpr double kSilentDb = -120.0;
// The driver's reference: its loudness is 20 log10(mean |x| / 20800).
constexpr double kLevelFullScale = 20800.0;
constexpr size_t kBlock = 128;
constexpr size_t kBatch = 1280;
constexpr double kUnitRate = 23437.5;
// A batch this far over the floor is voice.
constexpr double kVoiceOverFloorDb = 6.0;

double Decibels(double ratio) { return ratio > 0 ? 20.0 * std::log10(ratio) : kSilentDb; }

// Whole batches only, so that exactly `seconds` of samples completes a step.
size_t SamplesOf(double seconds) {
    // 2 s is 46875 samples, cut to 36 batches (46080); 3 s is 70312, cut to 54 batches (69120).
    return static_cast<size_t>(seconds * kUnitRate) / kBatch * kBatch;
}

}  // namespace

double SamplesLevelDb(const int16_t* samples, size_t count) {
    double sum = 0.0;
    size_t blocks = 0;
    for (size_t start = 0; start + kBlock <= count; start += kBlock, ++blocks) {
        double absSum = 0.0;
        for (size_t i = start; i < start + kBlock; ++i) absSum += std::abs(samples[i]);
        // A block with a single sample of 1 would come to about -128.5 dB, below digital silence,
        // so each block is held at -120 before averaging.
        sum += std::max(Decibels(absSum / kBlock / kLevelFullScale), kSilentDb);
    }
    return blocks == 0 ? kSilentDb : sum / blocks;
}

double PeakDbfs(int peakSample) { return Decibels(std::abs(peakSample) / 32768.0); }

double NoiseFloorDb(const std::vector<double>& silenceLevels) {
    if (silenceLevels.empty()) return kSilentDb;
    std::vector<double> sorted = silenceLevels;
    // Works on a copy, as this reorders the values. With an even count the upper middle one is
    // taken: -60 and -50 give -50.
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    return sorted[sorted.size() / 2];
}

GainSuggestion SuggestGain(const std::vector<double>& silenceLevels,
                           const std::vector<double>& voiceLevels, int voicePeakSample,
                           double currentGainDb) {
    GainSuggestion suggestion;
    suggestion.gainDb = currentGainDb;
    const double floor = NoiseFloorDb(silenceLevels);
    std::vector<double> voiced;
    for (double level : voiceLevels)
        if (level >= floor + kVoiceOverFloorDb && level > kSilentDb) voiced.push_back(level);
    // A normal "а-а-а" fills most of the 3 s; a cough or a click does not.
    if (voiced.empty() || voiced.size() * 3 < voiceLevels.size()) return suggestion;
    suggestion.voiceHeard = true;
    suggestion.voiceDb = NoiseFloorDb(voiced);

    double change = kTargetVoiceDb - suggestion.voiceDb;
    // A voice at -50 dB asks for +15, but a peak at -10 dBFS leaves room for only 7, so 7 is used.
    // Peaks above the ceiling make the room negative and lower the gain.
    const double peakRoom = kPeakCeilingDbfs - PeakDbfs(voicePeakSample);
    if (change > peakRoom) {
        change = peakRoom;
        suggestion.limitedByPeaks = true;
    }
    const double wanted = currentGainDb + change;
    suggestion.gainDb = std::clamp(wanted, usblink::kMinMicGainDb, usblink::kMaxMicGainDb);
    suggestion.gainDb = std::round(suggestion.gainDb * 2.0) / 2.0;  // half dB is fine enough
    // Rounding shifts the gain by at most 0.25 dB, so a larger gap comes from the clamp.
    suggestion.limitedByRange = std::abs(suggestion.gainDb - wanted) > 0.5;
    const double applied = suggestion.gainDb - currentGainDb;
    suggestion.expectedVoiceDb = suggestion.voiceDb + applied;
    // Gain lifts noise as much as voice: a floor of -65 dB raised by 12 becomes -53 and reaches
    // the -55 threshold.
    suggestion.noisy = floor + applied >= kThresholdLevelsDb.front();
    return suggestion;
}

GainCalibration::GainCalibration(double currentGainDb) : gainDb_(currentGainDb) {}

void GainCalibration::Add(const int16_t* samples, size_t count) {
    if (step_ == Step::Done) return;
    pending_.insert(pending_.end(), samples, samples + count);
    size_t start = 0;
    for (; start + kBatch <= pending_.size() && step_ != Step::Done; start += kBatch)
        AddBatch(pending_.data() + start);
    // A tail shorter than a batch waits here for the next call.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start));
}

void GainCalibration::AddBatch(const int16_t* batch) {
    const double level = SamplesLevelDb(batch, kBatch);
    stepSamples_ += kBatch;
    if (step_ == Step::Silence) {
        silence_.push_back(level);
        if (stepSamples_ >= SamplesOf(kSilenceSeconds)) {
            step_ = Step::Voice;
            stepSamples_ = 0;
        }
        return;
    }
    voice_.push_back(level);
    for (size_t i = 0; i < kBatch; ++i) voicePeak_ = std::max(voicePeak_, std::abs(batch[i]));
    if (stepSamples_ >= SamplesOf(kVoiceSeconds)) {
        step_ = Step::Done;
        suggestion_ = SuggestGain(silence_, voice_, voicePeak_, gainDb_);
    }
}

double GainCalibration::SecondsLeft() const {
    const double length = step_ == Step::Silence ? kSilenceSeconds
                          : step_ == Step::Voice ? kVoiceSeconds
                                                 : 0.0;
    return std::max(0.0, length - stepSamples_ / kUnitRate);
}

}  // namespace voxmenu
