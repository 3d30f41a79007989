// The spectre's history: running sums that stay the plain column means.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "voice/SpectrumHistory.h"

namespace {

using voice::SpectrumHistory;

std::array<double, 65> Spectrum(double value) {
    std::array<double, 65> spectrum;
    spectrum.fill(value);
    return spectrum;
}

double PlainMean(const SpectrumHistory& history, int i) {
    double sum = 0.0;
    for (int row = 0; row < SpectrumHistory::kRows; ++row) sum += history.Cell(row, i);
    return sum * 0.001;
}

TEST(SpectrumHistoryTest, RunningMeansStayThePlainColumnMeans) {
    SpectrumHistory history;
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> db(-80.0, 3.0);
    // Through two wraps and into the third round, with steps checked on the way.
    for (int n = 1; n <= 2700; ++n) {
        std::array<double, 65> spectrum;
        for (double& v : spectrum) v = db(random);
        history.Add(spectrum);
        // Checks at 450, 900, 1350 and so on fall on both sides of each wrap; the last comes 700
        // rows into the third round.
        if (n % 450 != 0) continue;
        for (int i = 0; i < SpectrumHistory::kBands; ++i)
            ASSERT_NEAR(history.Mean(i), PlainMean(history, i), 1e-9) << n << " " << i;
    }
}

TEST(SpectrumHistoryTest, StoresBandsOneToSixtyFourTimesTenAndWrapsAfterTheLastRow) {
    SpectrumHistory history;
    std::array<double, 65> spectrum = Spectrum(-80.0);
    // Each band carries its own number, so a shifted index would show: cell 0 must hold band 1,
    // which is -1 * 10.
    for (int j = 0; j < 65; ++j) spectrum[j] = -j;
    history.Add(spectrum);
    EXPECT_EQ(history.Cell(0, 0), -10.0);
    EXPECT_EQ(history.Cell(0, 63), -640.0);
    EXPECT_DOUBLE_EQ(history.Mean(0), (999 * -800.0 - 10.0) / 1000);

    // Starts at 1 because one row is already in. The thousandth row brings the position back to 0
    // without yet overwriting row 0.
    for (int n = 1; n < SpectrumHistory::kRows; ++n) history.Add(Spectrum(-50));
    EXPECT_EQ(history.Position(), 0);
    history.Add(Spectrum(-20));  // the oldest row goes
    EXPECT_EQ(history.Position(), 1);
    EXPECT_EQ(history.Cell(0, 0), -200.0);
    // The row that left must also leave the sum: 999 rows of -500 and one of -200 give -499.7.
    EXPECT_DOUBLE_EQ(history.Mean(0), (999 * -500.0 - 200.0) / 1000);
}

TEST(SpectrumHistoryTest, FillEmptiesTheRowsButKeepsThePosition) {
    SpectrumHistory history;
    for (int n = 0; n < 37; ++n) history.Add(Spectrum(-10));
    history.Fill();
    EXPECT_EQ(history.Position(), 37);
    for (int i = 0; i < SpectrumHistory::kBands; ++i) EXPECT_EQ(history.Mean(i), -800.0);
    // The average rises again over the next calls.
    history.Add(Spectrum(-30));
    // One row of -300 over 999 of the floor gives -799.5.
    EXPECT_DOUBLE_EQ(history.Mean(5), (999 * -800.0 - 300.0) / 1000);
}

}  // namespace
