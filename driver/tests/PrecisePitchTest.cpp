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
#include "PrecisePitch.h"
#include "Signals.h"

namespace {

using driver::kPitchWindow;
using driver::PrecisePitchFromWindow;
using driver::testing::Evaluate;
using driver::testing::Harmonic;
using driver::testing::kRate;
using driver::testing::Score;

TEST(PrecisePitchTest, VoicesAreInTuneWithoutOctaveSlipsAndNoiseHasNoPitch) {
    for (const auto& signal : driver::testing::ReferenceSignals()) {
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
    for (double f0 : {110.0, 230.0, 350.0}) {
        const auto signal = driver::testing::Vowel(kPitchWindow * 20, f0, 9000);
        const Score s = Evaluate(signal, f0, PrecisePitchFromWindow);
        EXPECT_EQ(s.voiced, s.windows) << f0;
        EXPECT_EQ(s.octaveErrors, 0) << f0;
        EXPECT_LE(s.medianCents, 5.0) << f0;
    }
}

TEST(PrecisePitchTest, SilenceHasNoPitch) {
    const std::vector<int16_t> silence(kPitchWindow, 0);
    EXPECT_EQ(PrecisePitchFromWindow(silence.data()), 0.0);
    const std::vector<int16_t> constant(kPitchWindow, 5000);
    EXPECT_EQ(PrecisePitchFromWindow(constant.data()), 0.0);
}

TEST(PrecisePitchTest, StaysWithinTheRulesRange) {
    // Beyond the range the estimate is clamped to its ends, never above 937.5 Hz.
    const auto high = driver::testing::Sine(kPitchWindow, kRate / 20.0, 10000);
    const double hz = PrecisePitchFromWindow(high.data());
    EXPECT_LE(hz, kRate / 25.0);
}

// The pitch values of a 300 Hz voice through the driver's measures.
std::vector<double> PitchRows(driver::OfflineAnalyser& analyser) {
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
    for (double hz : ruled) EXPECT_DOUBLE_EQ(hz, kRate / std::round(kRate / hz));  // whole lags
    for (size_t i = 1; i < refined.size(); ++i)
        EXPECT_NEAR(1200 * std::log2(refined[i] / 300.0), 0.0, 3.0) << i;
}

}  // namespace
