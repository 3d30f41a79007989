// The arithmetic of the signal check: its level agrees with the driver's
// loudness, the gain it suggests, and a recorded voice at very different
// levels brought into the target band without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "OfflineAnalyser.h"
#include "SignalCalibration.h"
#include "platform/usblink/WavSource.h"
#include "support/TestSignals.h"

namespace voxmenu {
namespace {

using testing::Noise;
using testing::Sine;
constexpr double kRate = testing::kUnitRate;
constexpr size_t kBatch = 1280;

// The loudest value the driver gives for the samples, as the windmill keeps it.
double DriverLoudness(const std::vector<int16_t>& samples) {
    driver::OfflineAnalyser analyser;
    double loudest = -60.0;
    analyser.Feed(samples.data(), samples.size(), [&](const driver::MeasureRow& row) {
        loudest = std::max(loudest, row.loudness);
    });
    return loudest;
}

TEST(SignalCalibrationLevel, AgreesWithTheDriverAboveItsFloorAndGoesOnBelowIt) {
    for (const double amplitude : {100.0, 1000.0, 10000.0}) {
        const auto samples = Sine(amplitude, 0.5);
        EXPECT_NEAR(SamplesLevelDb(samples.data() + samples.size() - kBatch, kBatch),
                    DriverLoudness(samples), 0.1)
            << amplitude;
    }
    // Where the driver says only "-60", the check still measures.
    const auto faint = Sine(5.0, 0.5);
    EXPECT_DOUBLE_EQ(DriverLoudness(faint), -60.0);
    EXPECT_NEAR(SamplesLevelDb(faint.data(), kBatch), -76.3, 0.3);
    const std::vector<int16_t> silence(kBatch, 0);
    EXPECT_DOUBLE_EQ(SamplesLevelDb(silence.data(), kBatch), -120.0);
}

TEST(SignalCalibrationGain, TheSuggestionForEachKindOfVoice) {
    const struct {
        const char* what;
        double silenceDb, voiceDb;
        int peak;
        double currentGain;
        bool heard;
        double gain;
        bool byPeaks, byRange, noisy;
    } cases[] = {
        {"quiet voice", -75, -50, 600, 0, true, 15, false, false, false},
        {"loud voice", -60, -15, 20000, 0, true, -20, false, false, false},
        {"the gain adds to the one in use", -75, -40, 900, 10, true, 15, false, false, false},
        {"peaky voice held under clipping", -75, -50, 16000, 0, true, 3, true, false, false},
        {"far too quiet: the most the range gives", -120, -85, 20, 0, true, 40, false, true, false},
        {"far too loud: the least the range gives", -40, -5, 20000, 0, true, -20, false, true,
         false},
        {"noise rises to the lowest threshold", -62, -50, 600, 0, true, 15, false, false, true},
        {"nothing louder than the silence", -50, -50, 600, 3, false, 3, false, false, false},
    };
    for (const auto& c : cases) {
        const std::vector<double> silence(36, c.silenceDb);
        const std::vector<double> voice(55, c.voiceDb);
        const GainSuggestion s = SuggestGain(silence, voice, c.peak, c.currentGain);
        EXPECT_EQ(s.voiceHeard, c.heard) << c.what;
        EXPECT_NEAR(s.gainDb, c.gain, 0.5) << c.what;
        EXPECT_EQ(s.limitedByPeaks, c.byPeaks) << c.what;
        EXPECT_EQ(s.limitedByRange, c.byRange) << c.what;
        EXPECT_EQ(s.noisy, c.noisy) << c.what;
        if (c.heard) {
            EXPECT_NEAR(s.expectedVoiceDb, c.voiceDb + c.gain - c.currentGain, 0.5) << c.what;
        }
    }
}

TEST(SignalCalibrationGain, AShortSoundAmongSilenceIsNoVoice) {
    std::vector<double> voice(55, -75.0);
    std::fill(voice.begin(), voice.begin() + 10, -30.0);  // a cough
    EXPECT_FALSE(SuggestGain(std::vector<double>(36, -75.0), voice, 8000, 0).voiceHeard);
}

std::vector<int16_t> Scaled(const std::vector<int16_t>& samples, double factor) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] =
            static_cast<int16_t>(std::clamp(std::lround(samples[i] * factor), -32768L, 32767L));
    return out;
}

// The recorded voice filling `seconds`, its peak at peakDbfs.
std::vector<int16_t> RecordedVoice(double peakDbfs, double seconds) {
    std::string error;
    const auto recorded = usblink::LoadAudioFile(TEST_VOICE_PATH, kRate, &error);
    EXPECT_TRUE(recorded) << error;
    if (!recorded) return {};
    std::vector<int16_t> voice;
    while (voice.size() < seconds * kRate)
        voice.insert(voice.end(), recorded->begin(), recorded->end());
    voice.resize(static_cast<size_t>(seconds * kRate));
    int peak = 1;
    for (int16_t sample : voice) peak = std::max(peak, std::abs(int(sample)));
    return Scaled(voice, 32768.0 * std::pow(10.0, peakDbfs / 20.0) / peak);
}

// Levels of the batches louder than the silence was.
std::vector<double> VoicedLevels(const std::vector<int16_t>& voice, double floorDb) {
    std::vector<double> levels;
    for (size_t at = 0; at + kBatch <= voice.size(); at += kBatch)
        if (const double level = SamplesLevelDb(voice.data() + at, kBatch); level > floorDb + 6)
            levels.push_back(level);
    return levels;
}

// The microphone unit fed a recorded voice far too quiet, quiet and nearly
// clipping: after 2 s of room noise and 3 s of the voice, the gain puts the
// voice in the target band with its peaks under full scale.
TEST(SignalCalibrationGain, ARecordedVoiceAtAnyLevelLandsInTheTargetBand) {
    for (const double peakDbfs : {-55.0, -40.0, -5.0}) {
        const auto noise = Noise(1.5, GainCalibration::kSilenceSeconds);
        const auto voice = RecordedVoice(peakDbfs, GainCalibration::kVoiceSeconds);
        GainCalibration calibration(0.0);
        calibration.Add(noise.data(), noise.size());
        EXPECT_EQ(calibration.CurrentStep(), GainCalibration::Step::Voice) << peakDbfs;
        // In uneven pieces, as the window reads them.
        for (size_t at = 0; at < voice.size(); at += 777)
            calibration.Add(voice.data() + at, std::min<size_t>(777, voice.size() - at));
        ASSERT_EQ(calibration.CurrentStep(), GainCalibration::Step::Done) << peakDbfs;
        const GainSuggestion& s = calibration.Suggestion();
        ASSERT_TRUE(s.voiceHeard) << peakDbfs;
        EXPECT_FALSE(s.limitedByRange) << peakDbfs;

        const auto calibrated = Scaled(voice, std::pow(10.0, s.gainDb / 20.0));
        auto levels = VoicedLevels(calibrated, calibration.FloorDb() + s.gainDb);
        ASSERT_FALSE(levels.empty()) << peakDbfs;
        std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
        EXPECT_NEAR(levels[levels.size() / 2], kTargetVoiceDb, kTargetBandDb)
            << peakDbfs << " dBFS, gain " << s.gainDb;
        const int peak = std::abs(*std::max_element(
            calibrated.begin(), calibrated.end(),
            [](int16_t a, int16_t b) { return std::abs(int(a)) < std::abs(int(b)); }));
        EXPECT_LT(peak, kClipSample) << peakDbfs;
        // The windmill's most sensitive threshold (-59.5 dB) hears it now, the
        // faintest recording not before.
        EXPECT_GT(DriverLoudness(calibrated), -59.5) << peakDbfs;
        if (peakDbfs == -55.0) {
            EXPECT_LE(DriverLoudness(voice), -59.5);
        }
    }
}

}  // namespace
}  // namespace voxmenu
