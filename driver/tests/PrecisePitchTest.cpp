// The precise pitch estimator on synthetic voices whose pitch is known:
// in tune, no octave slips, silence and noise without a pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "OfflineAnalyser.h"
#include "Pitch.h"
#include "PitchScore.h"
#include "PitchSet.h"
#include "PitchTally.h"
#include "PrecisePitch.h"
#include "Signals.h"

namespace {

using driver::kPitchWindow;
using driver::PrecisePitchFromWindow;
using driver::testing::Evaluate;
using driver::testing::Harmonic;
using driver::testing::kRate;
using driver::testing::Score;

// The limits use integer division: of 40 windows at least 38 must have a pitch for a voice, and at
// most 6 for noise.
TEST(PrecisePitchTest, VoicesAreInTuneWithoutOctaveSlipsAndNoiseHasNoPitch) {
    for (const auto& signal : driver::testing::ReferenceSignals()) {
        // Noise has f0 0, by which Evaluate would divide. The 100 merely avoids that; the octave
        // and cents results are not used for noise.
        const Score s = Evaluate(driver::testing::Samples(signal, 40, 11),
                                 signal.f0 > 0 ? signal.f0 : 100, PrecisePitchFromWindow);
        if (signal.f0 == 0) {
            EXPECT_LE(s.voiced, s.windows * 15 / 100) << signal.name;
            continue;
        }
        EXPECT_GE(s.voiced, s.windows * 95 / 100) << signal.name;
        EXPECT_EQ(s.octaveErrors, 0) << signal.name;
        EXPECT_LE(s.medianCents, 5.0) << signal.name;
    }
}

TEST(PrecisePitchTest, AFormantVowelIsInTune) {
    // 23437.5 / 230 = 101.9 samples is not a whole period, so an estimate restricted to whole lags
    // starts with an error. Unlike the reference voices, this vowel must get a pitch in every one
    // of its 20 windows.
    for (double f0 : {110.0, 230.0, 350.0}) {
        const auto signal = driver::testing::Vowel(kPitchWindow * 20, f0, 9000);
        const Score s = Evaluate(signal, f0, PrecisePitchFromWindow);
        EXPECT_EQ(s.voiced, s.windows) << f0;
        EXPECT_EQ(s.octaveErrors, 0) << f0;
        EXPECT_LE(s.medianCents, 5.0) << f0;
    }
}

TEST(PrecisePitchTest, AVoiceLeapingAnOctaveOrMoreIsFollowed) {
    struct Case {
        double fromHz, toHz;
    };
    const Case cases[] = {{150, 300}, {110, 330}, {300, 150}, {200, 600}, {450, 150}};
    constexpr int kWindowsEach = 6;
    for (const auto& c : cases) {
        auto voice = Harmonic(kPitchWindow * kWindowsEach, c.fromHz, {1, 0.6, 0.4, 0.3}, 0, 3);
        const auto leap = Harmonic(kPitchWindow * kWindowsEach, c.toHz, {1, 0.6, 0.4, 0.3}, 0, 4);
        voice.insert(voice.end(), leap.begin(), leap.end());
        driver::PrecisePitch stream;
        for (int w = 0; w < 2 * kWindowsEach; ++w) {
            const double hz = stream.Next(voice.data() + w * kPitchWindow);
            const double truth = w < kWindowsEach ? c.fromHz : c.toHz;
            // The first window after the leap may still give the previous pitch.
            if (w == kWindowsEach) continue;
            EXPECT_NEAR(1200 * std::log2(hz / truth), 0.0, 10.0)
                << c.fromHz << " to " << c.toHz << ", window " << w;
        }
    }
}

TEST(PrecisePitchTest, PureTonesAreInTuneFrom80To800Hz) {
    struct Case {
        double hz, amplitude;
    };
    const Case cases[] = {{80, 9000},    {98.5, 300}, {150, 9000},   {261.63, 20000},
                          {333.3, 9000}, {440, 1000}, {587.3, 9000}, {800, 9000}};
    for (const auto& c : cases) {
        const auto tone = driver::testing::Sine(kPitchWindow * 6, kRate / c.hz, c.amplitude, 0.4);
        // The length is a multiple of kPitchWindow, so the last window is complete.
        for (size_t at = 0; at < tone.size(); at += kPitchWindow) {
            const double hz = PrecisePitchFromWindow(tone.data() + at);
            // Stops before the logarithm, which is minus infinity for a pitch of 0.
            ASSERT_GT(hz, 0.0) << c.hz;
            EXPECT_NEAR(1200 * std::log2(hz / c.hz), 0.0, 3.0) << c.hz << " Hz, window " << at;
        }
    }
}

// White noise passed through y[n] = a * y[n-1] + x[n] (a > 0 low, a < 0 high).
std::vector<int16_t> ColouredNoise(double a, double sigma, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, sigma);
    std::vector<int16_t> out(kPitchWindow * 20);
    double y = 0;
    for (auto& v : out) {
        // The unclipped y is fed back, so clipping changes the output sample but not the filter's
        // state. For a = 0.95 and sigma 600 the output settles near a deviation of 600 / sqrt(1 -
        // 0.95^2) = 1922, well above sigma.
        y = a * y + noise(random);
        v = driver::testing::Clip(y);
    }
    return out;
}

// Stricter than the white noise among the reference signals: not one of the 20 windows may get a
// pitch. A deviation of 33 is 20 * log10(33 / 32767) = -59.9 dB.
TEST(PrecisePitchTest, NoiseHasNoPitch) {
    struct Case {
        const char* name;
        double a, sigma;
    };
    const Case cases[] = {
        {"white", 0.0, 4000},  {"room floor at -60 dB", 0.0, 33},
        {"rumble", 0.95, 600}, {"brown", 0.999, 150},
        {"hiss", -0.9, 2000},  {"below the floor", 0.0, 10},
    };
    for (const auto& c : cases) {
        const auto noise = ColouredNoise(c.a, c.sigma, 5);
        int pitched = 0;
        for (size_t at = 0; at < noise.size(); at += kPitchWindow)
            if (PrecisePitchFromWindow(noise.data() + at) != 0) ++pitched;
        EXPECT_EQ(pitched, 0) << c.name;
    }
}

TEST(PrecisePitchTest, SilenceHasNoPitch) {
    const std::vector<int16_t> silence(kPitchWindow, 0);
    EXPECT_EQ(PrecisePitchFromWindow(silence.data()), 0.0);
    // A constant has energy and matches itself at every lag, yet it repeats nothing, so high
    // correlation alone must not yield a pitch.
    const std::vector<int16_t> constant(kPitchWindow, 5000);
    EXPECT_EQ(PrecisePitchFromWindow(constant.data()), 0.0);
    // A hum near -70 dB is the room, not a voice.
    const auto hum = driver::testing::Sine(kPitchWindow, kRate / 100, 15);
    // Amplitude 15 is an RMS of 10.6, about -69.8 dB of full scale; the tone is perfectly
    // periodic, so its level alone has to rule it out.
    EXPECT_EQ(PrecisePitchFromWindow(hum.data()), 0.0);
}

TEST(PrecisePitchTest, MainsHumOfEitherFrequencyHasNoPitch) {
    for (double mains : {50.0, 60.0}) {
        const auto hum = Harmonic(kPitchWindow * 4, mains, {1, 0.25, 0.4}, 0, 3, 3000);
        for (size_t at = 0; at < hum.size(); at += kPitchWindow)
            EXPECT_EQ(PrecisePitchFromWindow(hum.data() + at), 0.0) << mains << " Hz, " << at;
    }
}

TEST(PrecisePitchTest, StaysWithinTheRulesRange) {
    // Beyond the range the estimate is clamped to its ends, never above 937.5 Hz.
    const auto high = driver::testing::Sine(kPitchWindow, kRate / 20.0, 10000);
    const double hz = PrecisePitchFromWindow(high.data());
    // The tone lies at 23437.5 / 20 = 1171.875 Hz, beyond the upper end of 23437.5 / 25 = 937.5
    // Hz.
    EXPECT_LE(hz, kRate / 25.0);
}

// A small part of the degraded set: glottal voices of a man, a woman and a
// child, each under every condition of a room, against their known pitch,
// through the estimator as the driver runs it over a stream.
TEST(PrecisePitchTest, HoldsInARoomsNoiseHumReverbClippingAndAtALowLevel) {
    // Least share right, most unvoiced frames given a pitch, most octave
    // errors among the voiced frames given one.
    struct Case {
        pitchset::Condition condition;
        double accuracy, pitchGiven, octaves;
    };
    using pitchset::Condition;
    const Case cases[] = {
        {Condition::Clean, 0.98, 0.10, 0.01},   {Condition::Pink20, 0.98, 0.10, 0.01},
        {Condition::Pink10, 0.96, 0.10, 0.03},  {Condition::Pink5, 0.84, 0.10, 0.10},
        {Condition::Reverb, 0.94, 0.30, 0.05},  {Condition::Hum, 0.98, 0.10, 0.01},
        {Condition::Clipped, 0.95, 0.10, 0.05}, {Condition::Quiet, 0.98, 0.10, 0.01},
    };
    const std::pair<double, unsigned> speakers[] = {
        {95, 41}, {150, 42}, {230, 43}, {340, 44}, {480, 45}};
    std::vector<pitchset::Voice> voices;
    for (const auto& [hz, seed] : speakers)
        voices.push_back(pitchset::GlottalVoice(hz, seed, kRate, 6.0));
    for (const auto& c : cases) {
        pitchset::PitchTally tally;
        for (const auto& voice : voices) {
            const auto samples = pitchset::Degrade(voice.samples, c.condition, 7, kRate);
            driver::PrecisePitch stream;
            for (size_t at = 0; at + kPitchWindow <= samples.size(); at += kPitchWindow)
                tally.Add(
                    pitchset::ReferenceAt(voice.truth, (at + pitchset::kPreciseOffset) / kRate),
                    stream.Next(samples.data() + at));
        }
        const int condition = static_cast<int>(c.condition);
        EXPECT_GE(pitchset::Accuracy(tally), c.accuracy) << condition;
        EXPECT_LE(pitchset::PitchGivenShare(tally), c.pitchGiven) << condition;
        EXPECT_LE(tally.octaveErrors, c.octaves * (tally.referenceVoiced - tally.dropped))
            << condition;
    }
}

// The pitch values of a 300 Hz voice through the driver's measures.
std::vector<double> PitchRows(driver::OfflineAnalyser& analyser) {
    // An SNR of 0 means no added noise here. The caller selects the method before this call, since
    // the eight windows are fed in one go.
    const auto signal = Harmonic(kPitchWindow * 8, 300, {1, 0.7, 0.5, 0.35, 0.25}, 0, 3);
    std::vector<double> pitches;
    analyser.Feed(signal.data(), signal.size(), [&](const driver::MeasureRow& row) {
        if (row.hasF0) pitches.push_back(row.f0);
    });
    return pitches;
}

TEST(PrecisePitchTest, TheRuleStaysTheDefaultAndTheChoiceReachesThePitchValues) {
    driver::OfflineAnalyser rule;
    ASSERT_TRUE(rule.Ready());
    const auto ruled = PitchRows(rule);
    driver::OfflineAnalyser precise;
    precise.SetPitchMethod(driver::PitchMethod::Precise);
    const auto refined = PitchRows(precise);
    ASSERT_EQ(ruled.size(), refined.size());  // the same count and timing
    // Turning the pitch back into a lag, rounding it and dividing again changes nothing if the lag
    // was whole. A 300 Hz voice has a period of 78.125 samples, so a whole lag of 78 reads 300.48
    // Hz.
    for (double hz : ruled) EXPECT_DOUBLE_EQ(hz, kRate / std::round(kRate / hz));  // whole lags
    // The first value counts in the size comparison above but is left out of the tuning check.
    for (size_t i = 1; i < refined.size(); ++i)
        EXPECT_NEAR(1200 * std::log2(refined[i] / 300.0), 0.0, 3.0) << i;
}

// The pitch values of the samples, fed in whole pitch windows.
std::vector<double> PitchRowsOf(driver::OfflineAnalyser& analyser,
                                const std::vector<int16_t>& samples) {
    std::vector<double> pitches;
    analyser.Feed(samples.data(), samples.size(), [&](const driver::MeasureRow& row) {
        if (row.hasF0) pitches.push_back(row.f0);
    });
    return pitches;
}

// A loud voice heard in precise mode, then the rule for a while: back in
// precise mode a quiet voice is judged as by an estimator that never heard
// the loud one (its level would otherwise count the quiet voice as silence).
TEST(PrecisePitchTest, SwitchingBackToPreciseStartsAfresh) {
    const std::vector<double> strengths{1, 0.7, 0.5, 0.35, 0.25};
    const auto loud = Harmonic(kPitchWindow * 6, 150, strengths, 0, 3, 24000);
    const auto quiet = Harmonic(kPitchWindow * 6, 300, strengths, 0, 5, 200);
    driver::OfflineAnalyser switched;
    switched.SetPitchMethod(driver::PitchMethod::Precise);
    PitchRowsOf(switched, loud);
    switched.SetPitchMethod(driver::PitchMethod::Rule);
    PitchRowsOf(switched, quiet);
    switched.SetPitchMethod(driver::PitchMethod::Precise);
    const auto afterSwitch = PitchRowsOf(switched, quiet);

    driver::OfflineAnalyser fresh;  // the same stream, precise only at the end
    PitchRowsOf(fresh, loud);
    PitchRowsOf(fresh, quiet);
    fresh.SetPitchMethod(driver::PitchMethod::Precise);
    const auto neverHeard = PitchRowsOf(fresh, quiet);
    EXPECT_EQ(afterSwitch, neverHeard);
    EXPECT_GT(std::count_if(neverHeard.begin(), neverHeard.end(), [](double hz) { return hz > 0; }),
              0);  // the quiet voice is heard
}

}  // namespace
