/*
 * Runs synthetic 16-bit signals through the whole measuring chain and checks the loudness,
 * frequency, spectrum and pitch it reports. The tests get their rows from Analyse, which builds a
 * new analyser per call, so running means and half-filled pitch windows never leak from one signal
 * to the next. Pitch tests pass those rows on to F0Values, because a pitch comes with every second
 * batch. Signal lengths are chosen in whole 1280-sample batches, and the expected numbers follow
 * from the 23437.5 Hz rate and the 128-sample block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "OfflineAnalyser.h"
#include "Signals.h"

namespace driver {
namespace {

using testing::Sine;
using testing::Square;

// Samples after the last full batch produce no row, so the result can be empty for a short signal.
std::vector<MeasureRow> Analyse(const std::vector<int16_t>& samples) {
    auto analyser = std::make_unique<OfflineAnalyser>();
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function that returns rows.
    EXPECT_TRUE(analyser->Ready());
    std::vector<MeasureRow> rows;
    analyser->Feed(samples.data(), samples.size(),
                   [&](const MeasureRow& row) { rows.push_back(row); });
    return rows;
}

// The result is shorter than rows, so its index counts pitch windows, not batches.
std::vector<double> F0Values(const std::vector<MeasureRow>& rows) {
    std::vector<double> f0;
    for (const auto& row : rows) {
        if (row.hasF0) {
            f0.push_back(row.f0);
        }
    }
    return f0;
}

TEST(MeasuresTest, OneRowPerBatchAndOneF0PerTwo) {
    // 5 * 1280 + 100 = 6500 samples: five full batches, and 100 samples that complete nothing.
    // Batches 2 and 4 end a pitch window; the fifth leaves one half full, hence two pitches.
    const auto rows = Analyse(std::vector<int16_t>(Measures::kBatch * 5 + 100, 0));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(F0Values(rows).size(), 2u);
    EXPECT_FALSE(rows[0].hasF0);
    EXPECT_TRUE(rows[1].hasF0);
}

// A tolerance of 0.0 demands exact equality, which suits values clamped to the floor.
struct LevelCase {
    const char* name;
    std::vector<int16_t> signal;
    double db;
    double tolerance;
};

class LevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTest, LoudnessOfEveryBatch) {
    for (const auto& row : Analyse(GetParam().signal)) {
        EXPECT_NEAR(row.loudness, GetParam().db, GetParam().tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelTest,
    ::testing::Values(LevelCase{"FullScaleSine", Sine(5120, 32, 32767), 0.0, 0.05},
                      LevelCase{"FullScaleSquare", Square(5120, 32, 32767), 3.947, 0.01},
                      LevelCase{"Silence", std::vector<int16_t>(5120, 0), -60.0, 0.0},
                      LevelCase{"BelowTheFloor", Square(5120, 32, 20), -60.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// With no bin above the floor the centroid has no weight to divide by. The exact comparisons also
// catch a NaN or an infinity from a logarithm of zero.
TEST(MeasuresTest, SilenceSitsOnEveryFloor) {
    for (const auto& row : Analyse(std::vector<int16_t>(5120, 0))) {
        EXPECT_EQ(row.frequency, 0.0);
        for (double bin : row.spectrum) {
            EXPECT_EQ(bin, -80.0);
        }
        if (row.hasF0) {
            EXPECT_EQ(row.f0, 0.0);
        }
    }
}

// Whole periods in a block keep the tone in a single bin, without leakage. Bins are 23437.5 / 128
// = 183.10546875 Hz apart, so 7 periods give 1281.73828125 Hz. An hz of 0.0 marks a tone too weak
// to count in the frequency measure.
struct ToneCase {
    int periods;       // whole periods in 128 samples
    double amplitude;  // sample units
    double hz;         // the frequency measure
};

class CentroidTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(CentroidTest, SingleBinToneGivesItsBinFrequency) {
    const ToneCase& c = GetParam();
    // The phase keeps every zero crossing clear of the click test (a sample
    // 50 times its polarity's running mean would be replaced).
    const auto rows = Analyse(Sine(2560, 128.0 / c.periods, c.amplitude, 0.3));
    // Without rows the loop below would pass without checking anything.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        // 183.10546875 * (j * w) / w may round one step away from j * 183.10546875.
        EXPECT_DOUBLE_EQ(row.frequency, c.hz);
        // Bin 0 is left out; the tone's own bin is skipped because its level depends on the
        // amplitude.
        for (int k = 1; k < Spectrum::kBins; ++k) {
            if (k != c.periods) {
                EXPECT_EQ(row.spectrum[k], -80.0) << "bin " << k;
            }
        }
    }
}

// Amplitude 10000 puts the bin about 68 dB above the floor; 234 about 35 dB.
INSTANTIATE_TEST_SUITE_P(Tones, CentroidTest,
                         ::testing::Values(ToneCase{1, 10000, 183.10546875},
                                           ToneCase{7, 10000, 7 * 183.10546875},
                                           ToneCase{16, 10000, 16 * 183.10546875},
                                           ToneCase{63, 10000, 63 * 183.10546875},
                                           ToneCase{7, 234, 0.0}, ToneCase{40, 234, 0.0}),
                         [](const auto& info) {
                             // 7 periods occur both loud and quiet, and test names within a suite
                             // must be unique, hence the suffix.
                             return std::to_string(info.param.periods) + "Periods" +
                                    (info.param.hz == 0.0 ? "Quiet" : "Loud");
                         });

struct PitchCase {
    const char* name;
    std::vector<int16_t> signal;
    double f0;
};

class PitchMeasureTest : public ::testing::TestWithParam<PitchCase> {};

// 7680 samples are six batches, so three pitch windows. Exact equality works because the rule
// divides the rate by a whole lag: 23437.5 / 100 = 234.375.
TEST_P(PitchMeasureTest, EveryWindowGivesTheExpectedF0) {
    const auto f0 = F0Values(Analyse(GetParam().signal));
    ASSERT_EQ(f0.size(), 3u);
    for (double value : f0) {
        EXPECT_EQ(value, GetParam().f0);
    }
}

// A constant signal correlates equally at every lag, so it offers no strict peak and its pitch is
// 0, as for silence.
INSTANTIATE_TEST_SUITE_P(
    Periods, PitchMeasureTest,
    ::testing::Values(PitchCase{"Period100", Sine(7680, 100, 10000), 234.375},
                      // Lags below 24 are not tested: the first peak is at twice the period.
                      PitchCase{"Period20", Sine(7680, 20, 10000), 585.9375},
                      PitchCase{"Silence", std::vector<int16_t>(7680, 0), 0.0},
                      PitchCase{"ConstantOffset", std::vector<int16_t>(7680, 1234), 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PitchMeasureTest, VowelPitchWithinOneLagStep) {
    // The true lag is rarely whole, so both neighbours are accepted. For 220 Hz it is 106.53,
    // which allows 23437.5 / 107 = 219.04 up to 23437.5 / 106 = 221.11 Hz.
    for (double hz : {110.0, 220.0, 440.0}) {
        const double lag = 23437.5 / hz;
        for (double f0 : F0Values(Analyse(testing::Vowel(7680, hz, 9000)))) {
            EXPECT_GE(f0, 23437.5 / (std::floor(lag) + 1)) << hz;
            EXPECT_LE(f0, 23437.5 / (std::ceil(lag) - 1)) << hz;
        }
    }
}

// Clicks: a sample above 20000, or more than 50 times the running mean of its
// polarity, enters the spectrum as that running mean.
struct ImpulseCase {
    const char* name;
    bool alternating;  // +200/-200 base; else silence
    int position;
    int16_t value;
    int16_t runningMean;  // of the click's polarity, before it
    bool replaced;
};

// Puts value at the same position of each block in one batch. In the alternating base even
// positions are positive and odd ones negative, so the parity of position must match the sign of
// value.
std::vector<int16_t> ImpulseSignal(const ImpulseCase& c, int16_t value) {
    std::vector<int16_t> signal(Measures::kBatch, 0);
    for (size_t n = 0; n < signal.size(); ++n) {
        const int k = static_cast<int>(n % Measures::kBlock);
        if (c.alternating) {
            signal[n] = k % 2 == 0 ? 200 : -200;
        }
        if (k == c.position) {
            signal[n] = value;
        }
    }
    return signal;
}

class ImpulseTest : public ::testing::TestWithParam<ImpulseCase> {};

// Compares the click with a signal that already holds the running mean at that place. If the click
// is replaced, the two spectra are identical to the last bit; if it is kept, they must differ.
// Around the ratio of 50, 9000 / 175 = 51.4 is replaced and 8000 / 175 = 45.7 is not.
TEST_P(ImpulseTest, SpectrumSeesTheRunningMean) {
    const ImpulseCase& c = GetParam();
    const auto withImpulse = Analyse(ImpulseSignal(c, c.value)).at(0).spectrum;
    const auto withMean = Analyse(ImpulseSignal(c, c.runningMean)).at(0).spectrum;
    EXPECT_EQ(withImpulse == withMean, c.replaced);
}

// Positives before position 6 are 200, 200, 200: running mean 100, 150, 175.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ImpulseTest,
    ::testing::Values(ImpulseCase{"AboveLimitInSilence", false, 5, 30000, 0, true},
                      ImpulseCase{"AboveLimit", true, 6, 30000, 175, true},
                      ImpulseCase{"RatioAboveFifty", true, 6, 9000, 175, true},
                      ImpulseCase{"RatioBelowFifty", true, 6, 8000, 175, false},
                      ImpulseCase{"NegativeRatio", true, 7, -9000, -175, true},
                      ImpulseCase{"NegativeHasNoLimit", false, 0, -30000, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace driver
