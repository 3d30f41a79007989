/*
 * Checks with fixed numbers how a pitch in Hz becomes a height on the screen, a degree of swing
 * and a bell, and how a ring of recent pitches is averaged. The placement functions take their
 * range and geometry as arguments and are tested with tables of cases. The ring keeps state
 * between calls, so the order of its pushes matters.
 */
#include <gtest/gtest.h>

#include "voice/PitchPlacement.h"
#include "voice/PitchRing.h"

namespace {

using voice::BellOfPitch;
using voice::kNoBell;
using voice::MakeBellBounds;
using voice::PitchToY;
using voice::SwingLevel;

constexpr VoiceRange kDefault{220, 600};

TEST(PitchPlacementTest, HeightFollowsThePitchInsideTheRange) {
    struct Case {
        double pitch;
        double scale;  // scaleY of the screen
        int y;
    };
    // The helicopter: lowest line 330, top line 30, 300 design pixels apart.
    const Case cases[] = {
        {220, 1.0, 330}, {600, 1.0, 30},  {410, 1.0, 180},  {0, 1.0, 330},   {100, 1.0, 330},
        {900, 1.0, 30},  {221, 1.0, 329}, {220, 1.28, 422}, {600, 1.28, 38}, {600, 1.8, 54},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PitchToY(c.pitch, kDefault, 330 * c.scale, 300 * c.scale, 30 * c.scale), c.y)
            << c.pitch << " Hz at scale " << c.scale;
    }
    // Truncation toward zero, not rounding: 330 - 0.79 gives 329.
    EXPECT_EQ(PitchToY(221, kDefault, 330, 300, 30), 329);
    // Halfway through a range of 200 to 400 the height is 430 - 0.5 * 410 = 225, so nothing
    // depends on the default range.
    EXPECT_EQ(PitchToY(300, {200, 400}, 430, 410, 20), 225);
}

TEST(PitchPlacementTest, SwingLeansInProportionUpTo23) {
    // The level is truncated as well: 410 Hz gives 0.5 * 23 = 11.5, hence 11, and 236 Hz gives
    // 0.97, hence 0.
    const std::pair<double, int> cases[] = {{220, 0},  {100, 0},  {0, 0},   {600, 23},
                                            {900, 23}, {410, 11}, {237, 1}, {236, 0}};
    for (const auto& [pitch, level] : cases) EXPECT_EQ(SwingLevel(pitch, kDefault), level) << pitch;
}

TEST(PitchPlacementTest, BellBoundsStepByAFifthOfTheRange) {
    const voice::BellBounds expected{220, 296, 372, 448, 524, 600};
    EXPECT_EQ(MakeBellBounds({220, 600}), expected);
    EXPECT_EQ(MakeBellBounds({220, 601}), expected);  // integer step 76
    // 384 / 5 is cut to 76, so the last bound stays at 600 and does not reach 604.
    EXPECT_EQ(MakeBellBounds({220, 604}), (voice::BellBounds{220, 296, 372, 448, 524, 600}));
}

TEST(PitchPlacementTest, EachBandRingsItsBell) {
    const voice::BellBounds bounds = MakeBellBounds(kDefault);
    struct Case {
        double pitch;
        int ringing;  // before
        int bell;     // after
    };
    // A band owns its upper bound: 296 still rings bell 0, 296.1 rings bell 1. Below the range the
    // bell falls silent, while above it the bell already ringing is kept.
    const Case cases[] = {
        {219.9, 3, kNoBell}, {0, 0, kNoBell}, {220, kNoBell, 0}, {296, kNoBell, 0},
        {296.1, kNoBell, 1}, {372, 0, 1},     {400, 0, 2},       {448.5, 0, 3},
        {524, 0, 3},         {600, 0, 4},     {600.1, 2, 2},     {900, kNoBell, kNoBell},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BellOfPitch(c.pitch, bounds, c.ringing), c.bell) << c.pitch;
}

TEST(PitchRingTest, AverageCountsEveryEntryAndWraps) {
    voice::PitchRing ring(3);
    ring.Clear();
    ring.Push(300);
    EXPECT_DOUBLE_EQ(ring.Average(), 100.0);  // climbs from 0
    ring.Push(300);
    ring.Push(300);
    EXPECT_DOUBLE_EQ(ring.Average(), 300.0);
    ring.Push(0);  // the oldest goes
    EXPECT_DOUBLE_EQ(ring.Average(), 200.0);
    ring.Clear();
    EXPECT_DOUBLE_EQ(ring.Average(), 0.0);
}

}  // namespace
