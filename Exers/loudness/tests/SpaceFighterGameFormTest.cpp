// The space shooter: one shot per sound onset, the ship's speed and turns,
// hits and the explosion, the on-screen counters.
#include <QTimer>
#include <functional>

#include "loudness/SpaceFighterGameForm.h"
#include "platform/forms/VirtualKeys.h"
#include "support/TimedFixture.h"

namespace {

class ShooterProbe : public TSpaceFighterGameForm {
public:
    using ExerStatFields::goodCount;
    using ExerStatFields::statStarted;
    using ExerStatFields::thresholdUsed;
    using TSpaceFighterGameForm::boomStep;
    using TSpaceFighterGameForm::exploding;
    using TSpaceFighterGameForm::hits;
    using TSpaceFighterGameForm::mode;
    using TSpaceFighterGameForm::shipDir;
    using TSpaceFighterGameForm::shipY;
    using TSpaceFighterGameForm::shotFlying;
    using TSpaceFighterGameForm::shots;
    using TSpaceFighterGameForm::shotX;

    // Keeps the ship out of the shot's way.
    void ParkShip() {
        // From 100 the ship goes up first, turns above 30 and needs over fifty ticks at 5 a step
        // to come down to the hit band, long after a shot has gone by.
        shipY = 100;
        shipDir = -1;
    }
};

constexpr double kLoud = -30.0;
constexpr double kQuiet = -60.0;

class SpaceFighterTest : public TimedFixture {
protected:
    ShooterProbe* Start() {
        auto* form = Make<ShooterProbe>();
        form->RunExercise(0xD3, 0, "space_fighter.html");
        // Stopping the timer leaves the Ticks calls as the sole source of movement, so positions
        // can be compared exactly.
        form->GameTimer->stop();  // the test ticks by hand
        return form;
    }
};

TEST_F(SpaceFighterTest, ASustainedSoundFiresOneShotAndTheNextNeedsQuietAfterItPassed) {
    ShooterProbe* form = Start();
    form->ParkShip();
    Ticks(form, 1, kLoud);
    EXPECT_EQ(form->shots, 1);
    // The firing tick also moves the shot once, from 290 to 320.
    EXPECT_EQ(form->shotX, 290 + 30);
    form->ParkShip();
    // Forty ticks carry the shot well past 700 while the sound goes on, which shows that distance
    // alone does not re-arm: quiet is needed too.
    Ticks(form, 40, kLoud);
    EXPECT_EQ(form->shots, 1) << "the same sound fires once";

    // Quiet while the shot is still short of 700 does not re-arm.
    ShooterProbe* early = Start();
    early->ParkShip();
    Ticks(early, 1, kLoud);
    Ticks(early, 1, kQuiet);
    // Three ticks after firing, the shot is still on its way, so this second sound is ignored
    // despite the quiet tick before it.
    Ticks(early, 1, kLoud);
    EXPECT_EQ(early->shots, 1);
    EXPECT_LT(early->shotX, 700);

    // Quiet once the shot has passed 700 re-arms; the next sound fires.
    Ticks(form, 1, kQuiet);
    EXPECT_FALSE(form->shotFlying);
    Ticks(form, 1, kLoud);
    EXPECT_EQ(form->shots, 2);
    EXPECT_EQ(form->shotX, 290 + 30);
}

// The test keeps its own y and direction and compares them at each tick. The turn is decided after
// the move and the limits are strict: in mode 0 a ship at 450 still goes to 455 and turns there,
// so it overshoots by one step at most.
TEST_F(SpaceFighterTest, ModeSetsTheShipSpeedAndTheShipTurnsAtTheBands) {
    struct Case {
        int mode;
        int step;
    } cases[] = {{0, 5}, {1, 7}, {2, 10}};
    for (const Case& c : cases) {
        ShooterProbe* form = Start();
        form->mode = c.mode;
        int y = form->shipY;
        int dir = 1;
        int lowest = y, highest = y;
        // Quiet ticks fire no shots, so no explosion can interrupt the sweep. At the slowest step
        // one crossing takes about 86 ticks, so 300 reach both turns.
        for (int tick = 0; tick < 300; ++tick) {
            Ticks(form, 1, kQuiet);
            ASSERT_EQ(form->shipY, y + dir * c.step) << "mode " << c.mode << " tick " << tick;
            y = form->shipY;
            if (30 > y) dir = 1;
            if (y > 450) dir = -1;
            EXPECT_EQ(form->shipDir, dir) << "mode " << c.mode << " y " << y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        EXPECT_GT(highest, 450) << "mode " << c.mode;
        EXPECT_LE(highest, 450 + c.step) << "mode " << c.mode;
        EXPECT_LT(lowest, 30) << "mode " << c.mode;
        EXPECT_GE(lowest, 30 - c.step) << "mode " << c.mode;
    }
}

TEST_F(SpaceFighterTest, AHitShowsFourExplosionFramesWithoutShotsThenCountsOneSuccess) {
    ShooterProbe* form = Start();
    // The ship's top moves into the hit band as the shot passes 580.
    form->shipY = 235;
    form->shipDir = 1;
    form->shotFlying = true;
    form->shotX = 560;
    // This one tick moves the ship to 240 and the shot past 580, which starts the explosion at
    // frame 0.
    Ticks(form, 1, kQuiet);
    ASSERT_TRUE(form->exploding);
    EXPECT_EQ(form->boomStep, 0);

    // Frame 0 came with the hit, so three more ticks show frames 1 to 3. The hit is not counted
    // until the tick after them.
    for (int frame = 1; frame <= 3; ++frame) {
        Ticks(form, 1, frame == 2 ? kQuiet : kLoud);  // sounds during the explosion
        EXPECT_TRUE(form->exploding);
        EXPECT_EQ(form->boomStep, frame) << "no new hit restarts it";
        EXPECT_EQ(form->GameTimer->interval(), 50);
        EXPECT_EQ(form->hits, 0);
    }
    Ticks(form, 1, kQuiet);
    EXPECT_FALSE(form->exploding);
    EXPECT_EQ(form->hits, 1);
    EXPECT_EQ(form->goodCount[0], 1);
    EXPECT_TRUE(form->thresholdUsed[0]);
    EXPECT_TRUE(form->statStarted);
    EXPECT_EQ(form->shipY, 30) << "the ship restarts at the top";
    EXPECT_EQ(form->shipDir, 1);
    EXPECT_EQ(form->GameTimer->interval(), 20);
    // The level is put back to the floor, so a sound left over from the explosion cannot fire a
    // shot when play resumes.
    EXPECT_EQ(form->level.load(), TGameForm::kLevelFloor);
}

TEST_F(SpaceFighterTest, AShotOutsideTheBandFliesPast) {
    struct Case {
        int shipY;
        bool hit;
    } cases[] = {{205, false}, {210, false}, {211, true}, {259, true}, {260, false}, {300, false}};
    // After the 5 down, the tops compared are 215 (miss), 216 (hit), 264 (hit) and 265 (miss):
    // both edges of the band lie outside it.
    for (const Case& c : cases) {
        ShooterProbe* form = Start();
        form->shipDir = 1;  // moves 5 down before the shot is checked
        form->shipY = c.shipY;
        form->shotFlying = true;
        form->shotX = 560;
        Ticks(form, 1, kQuiet);
        EXPECT_EQ(form->exploding, c.hit) << "ship top " << form->shipY;
    }
}

TEST_F(SpaceFighterTest, ThresholdModeOrSliceChangesClearTheCountersButNotTheStatistics) {
    ShooterProbe* form = Start();
    form->shipY = 235;
    form->shotFlying = true;
    form->shotX = 560;
    // One tick for the hit and four for the explosion, so the success is counted and the ship is
    // flying again.
    Ticks(form, 5, kQuiet);
    form->ParkShip();
    Ticks(form, 1, kLoud);
    ASSERT_EQ(form->hits, 1);
    ASSERT_EQ(form->shots, 1);

    form->SpeedButtonMicPlusClick();
    EXPECT_EQ(form->hits, 0);
    EXPECT_EQ(form->shots, 0);
    // goodCount belongs to the lesson's record, while hits and shots are just the numbers on the
    // screen, so a threshold step clears only the latter.
    EXPECT_EQ(form->goodCount[0], 1);

    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"mode button", [form] { form->SpeedButtonModeClick(); }},
        {"F6", [form] { Press(form, forms::kVkF1 + 5); }},
        {"control slice", [form] { SwitchControlSlice(form); }},
    };
    for (const Change& change : changes) {
        form->ParkShip();
        // Dropping the shot by hand re-arms the gun at once; with the last one still in flight,
        // the loud tick would add nothing to shots.
        form->shotFlying = false;
        Ticks(form, 1, kLoud);
        ASSERT_EQ(form->shots, 1) << change.what;
        change.make();
        EXPECT_EQ(form->shots, 0) << change.what;
        EXPECT_EQ(form->goodCount[0], 1) << change.what;
    }
    // The button and F6 each advance the mode by one from 0, and the slice change leaves it alone.
    EXPECT_EQ(form->mode, 2) << "two mode steps";
}

}  // namespace
