// The band rule: the first limit the level is below names the band.
#include <gtest/gtest.h>

#include <array>

#include "loudness/LoudnessBandRule.h"

namespace {

TEST(LoudnessBandRuleTest, ALevelOnALimitBelongsToTheBandAbove) {
    const std::array<double, 3> limits = {-40, -30, -25};
    struct Case {
        double level;
        int band;
    };
    const Case cases[] = {
        {-60, 0}, {-40.01, 0}, {-40, 1}, {-30.5, 1}, {-30, 2}, {-25.01, 2}, {-25, 3}, {0, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(LoudnessBand(c.level, limits), c.band) << c.level;
}

TEST(LoudnessBandRuleTest, EqualLimitsSkipTheirEmptyBand) {
    // As at the volcano's threshold 50: L2 = L3 = 0.
    const std::array<double, 4> limits = {-20, -10, 0, 0};
    EXPECT_EQ(LoudnessBand(-0.5, limits), 2);
    EXPECT_EQ(LoudnessBand(0, limits), 4);
}

}  // namespace
