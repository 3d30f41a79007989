// The garden's and the city's opening rule: loud enough, energy low.
#include <gtest/gtest.h>

#include <array>

#include "support/DriverMeasures.h"
#include "voice/SpectrumBandRule.h"

namespace {

using voice::BandLevels;
using voice::BandLevelsOf;
using voice::IsBloomOpen;
using voice::kBloomThresholds;

std::array<double, 65> FloorSpectrum() {
    std::array<double, 65> spectrum;
    spectrum.fill(-80.0);
    return spectrum;
}

TEST(SpectrumBandRuleTest, BandLevelsAreMeanHeightsAboveTheFloor) {
    auto spectrum = FloorSpectrum();
    EXPECT_EQ(BandLevelsOf(spectrum).low, 0.0);
    EXPECT_EQ(BandLevelsOf(spectrum).high, 0.0);
    spectrum[0] = 100;  // band 0 is never looked at, nor bands above 11
    spectrum[12] = 100;
    spectrum[1] = -20;   // 60 above the floor
    spectrum[3] = -50;   // 30
    spectrum[4] = 0;     // 80
    spectrum[11] = -40;  // 40
    const BandLevels bands = BandLevelsOf(spectrum);
    EXPECT_DOUBLE_EQ(bands.low, 30.0);
    EXPECT_DOUBLE_EQ(bands.high, 15.0);
}

TEST(SpectrumBandRuleTest, OpensOnlyWhenLoudEnoughAndLow) {
    struct Case {
        int level;
        int limit;
        BandLevels bands;
        bool open;
    };
    const Case cases[] = {
        {-30, -30, {30, 10}, true},   // on the limit
        {-31, -30, {30, 10}, false},  // below it
        {-10, -59, {30, 20}, true},   // low exactly 1.5 times high
        {-10, -59, {30, 20.001}, false},
        {-10, -59, {0, 0}, true},     // a silent spectrum at a loud level
        {-10, -59, {10, 40}, false},  // a hiss
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsBloomOpen(c.level, c.limit, c.bands), c.open)
            << c.level << " " << c.limit << " " << c.bands.low << " " << c.bands.high;
    }
}

// The opening at one threshold for every measured frame of a signal.
int OpenFrames(const usblink::SignalSegment& signal, int thresholdIndex, int& frames) {
    const auto rows = voice::testing::MeasureSignal(signal, 2.0);
    frames = static_cast<int>(rows.size());
    int open = 0;
    for (const auto& row : rows) {
        if (IsBloomOpen(static_cast<int>(row.loudness), kBloomThresholds[thresholdIndex],
                        BandLevelsOf(row.spectrum)))
            ++open;
    }
    return open;
}

// On the driver's spectrum a loud sound lifts every band through the
// transform's leakage, so vowels open the picture from a moderate loudness
// down; a hiss keeps its bands level at every loudness.
TEST(SpectrumBandRuleTest, VowelsOpenThePictureAndAHissDoesNot) {
    using usblink::VowelSound;
    using voice::testing::Hiss;
    using voice::testing::Vowel;
    struct Case {
        const char* name;
        usblink::SignalSegment signal;
        int thresholdIndex;
        bool opens;
    };
    const Case cases[] = {
        {"o at 180 Hz, -10 dB", Vowel(180, -10, VowelSound::O), 0, true},
        {"o at 250 Hz, -30 dB", Vowel(250, -30, VowelSound::O), 0, true},
        {"u at 250 Hz, -30 dB", Vowel(250, -30, VowelSound::U), 2, true},
        {"i at 300 Hz, -30 dB", Vowel(300, -30, VowelSound::I), 1, true},
        {"a at 250 Hz, -50 dB", Vowel(250, -50), 0, true},
        {"o at -30 dB under threshold 50", Vowel(250, -30, VowelSound::O), 4, false},
        {"hiss at -10 dB", Hiss(-10), 0, false},
        {"hiss at -30 dB", Hiss(-30), 0, false},
        {"hiss at -50 dB", Hiss(-50), 0, false},
    };
    for (const Case& c : cases) {
        int frames = 0;
        const int open = OpenFrames(c.signal, c.thresholdIndex, frames);
        if (c.opens) {
            EXPECT_GE(open, frames - 1) << c.name;  // the first frame may still be silent
        } else {
            EXPECT_EQ(open, 0) << c.name;
        }
    }
}

}  // namespace
