#pragma once
// The arithmetic of the signal check: the level of a batch of samples on the
// unit's dB scale (without the measure's -60 dB floor, so that a voice too
// quiet for the exercises can still be measured), the noise floor of 2 s of
// silence, the level of 3 s of voice, and the gain that puts a normal voice
// where every exercise's thresholds can be reached.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace voxmenu {

// The loudness limits of the six thresholds (10 ... 60) of the exercises.
inline constexpr std::array<double, 6> kThresholdLevelsDb{-55, -45, -35, -25, -15, -5};
// A normal voice 25 dB above the measure's -60 dB floor, in the middle of
// the thresholds; a calibrated voice lands within kTargetBandDb of it.
inline constexpr double kTargetVoiceDb = -35.0;
inline constexpr double kTargetBandDb = 5.0;
// Peaks stay this far under full scale (dB of the 16-bit range).
inline constexpr double kPeakCeilingDbfs = -3.0;
// A sample this close to full scale counts as clipping.
inline constexpr int kClipSample = 32000;

// The unit's loudness of samples (the mean of 128-sample block levels, as the
// driver computes it), with no floor: -120 dB for digital silence.
double SamplesLevelDb(const int16_t* samples, size_t count);

// Peak of samples in dB of full scale (32768); -120 dB for silence.
double PeakDbfs(int peakSample);

struct GainSuggestion {
    bool voiceHeard = false;     // false: too few batches above the floor
    double gainDb = 0.0;         // the total gain to use
    double voiceDb = 0.0;        // the voice as measured
    double expectedVoiceDb = 0;  // the voice at the new gain
    bool limitedByPeaks = false;
    bool limitedByRange = false;
    bool noisy = false;  // the floor at the new gain reaches the lowest threshold
};

// From the batch levels of the silence and of the voice, the voice's peak
// sample and the gain they were measured at.
GainSuggestion SuggestGain(const std::vector<double>& silenceLevels,
                           const std::vector<double>& voiceLevels, int voicePeakSample,
                           double currentGainDb);

// The median of levels; -120 dB when there are none.
double NoiseFloorDb(const std::vector<double>& silenceLevels);

// The calibration's two steps, timed by the samples that arrive.
class GainCalibration {
public:
    enum class Step { Silence, Voice, Done };
    static constexpr double kSilenceSeconds = 2.0;
    static constexpr double kVoiceSeconds = 3.0;

    explicit GainCalibration(double currentGainDb);

    // One batch of samples as it arrives.
    void Add(const int16_t* samples, size_t count);
    Step CurrentStep() const { return step_; }
    // Seconds left in the current step.
    double SecondsLeft() const;
    double FloorDb() const { return NoiseFloorDb(silence_); }
    // Once Done.
    const GainSuggestion& Suggestion() const { return suggestion_; }

private:
    void AddBatch(const int16_t* batch);

    double gainDb_;
    std::vector<int16_t> pending_;
    Step step_ = Step::Silence;
    size_t stepSamples_ = 0;
    std::vector<double> silence_;
    std::vector<double> voice_;
    int voicePeak_ = 0;
    GainSuggestion suggestion_;
};

}  // namespace voxmenu
