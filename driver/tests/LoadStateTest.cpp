// The driver's state as loaded: one program, so nothing ran before.
#include <gtest/gtest.h>

#include <vector>

#include "OrvenaSoundProcessor.h"
#include "SimUnit.h"

namespace driver {
namespace {

TEST(LoadStateTest, SpectrumIsZeroUntilAStartScanEvenWhileClosed) {
    testing::SimUnit sim;
    ASSERT_TRUE(sim.Started());
    std::vector<double> spectrum(65, 1.0);
    ASSERT_EQ(Open(), 1);
    ASSERT_EQ(ReadSpectre(spectrum.data()), 1);
    EXPECT_EQ(spectrum, std::vector<double>(65, 0.0));
    EXPECT_EQ(ReadFreq(), -1);
    ASSERT_EQ(Close(), 1);

    EXPECT_EQ(StartScan(), 0);  // closed, but the measure state is reset
    ASSERT_EQ(Open(), 1);
    ASSERT_EQ(ReadSpectre(spectrum.data()), 1);
    EXPECT_EQ(spectrum, std::vector<double>(65, -80.0));
    EXPECT_EQ(Close(), 1);
}

}  // namespace
}  // namespace driver
