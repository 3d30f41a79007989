/*
 * Feeds hand-made pitch and loudness values to five pitch windows and checks the numbers they turn
 * them into: a height, a bell, a lean. Run shows a window, Feed and FeedTimes stand in for the
 * polling thread, and GameTimerTimer is called by hand where a result waits for a tick. Windows
 * start with a range of 220 to 600 Hz and threshold 10, which is -55 dB. Several of them average
 * the last few values, so the number of repeats and the values fed earlier decide the result. The
 * last tests leave a window through its exit button and read the statistics row it stored.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/forms/Image.h"
#include "platform/forms/VirtualKeys.h"
#include "support/PitchLesson.h"
#include "voice/BellsGameForm.h"
#include "voice/ElevatorGameForm.h"
#include "voice/HelicopterGameForm.h"
#include "voice/SubmarineGameForm.h"
#include "voice/SwingGameForm.h"

namespace {

using PitchGameFormTest = PitchLesson;

// Each window maps its range linearly onto its picture and holds the upper end for pitches above
// it. Twelve repeats replace whatever an averaging window still held from the previous step, so
// the mean equals the pitch fed.
TEST_F(PitchGameFormTest, ASteadyPitchAtTheRangeEdgesPutsThePictureAtItsEnds) {
    const auto runHeli = [this] { return static_cast<TGameForm*>(Run<THelicopterGameForm>()); };
    const auto runSub = [this] { return static_cast<TGameForm*>(Run<TSubmarineGameForm>()); };
    const auto runLift = [this] { return static_cast<TGameForm*>(Run<TElevatorGameForm>()); };
    const auto runBells = [this] { return static_cast<TGameForm*>(Run<TBellsGameForm>()); };
    const auto runSwing = [this] { return static_cast<TGameForm*>(Run<TSwingGameForm>()); };
    struct Case {
        const char* name;
        std::function<TGameForm*()> run;
        std::function<int(TGameForm*)> state;
        int atLow, atHigh;
    };
    const Case cases[] = {
        {"helicopter", runHeli,
         [](TGameForm* f) { return static_cast<THelicopterGameForm*>(f)->VehicleY(); }, 330, 30},
        {"submarine", runSub,
         [](TGameForm* f) { return static_cast<TSubmarineGameForm*>(f)->VehicleY(); }, 370, 30},
        {"elevator", runLift,
         [](TGameForm* f) { return static_cast<TElevatorGameForm*>(f)->ElevatorY(); }, 430, 20},
        {"bells", runBells,
         [](TGameForm* f) { return static_cast<TBellsGameForm*>(f)->RingingBell(); }, 0, 4},
        {"swing", runSwing,
         [](TGameForm* f) {
             auto* swing = static_cast<TSwingGameForm*>(f);
             // The swing moves on its timer tick, so reading its state includes one.
             swing->GameTimerTimer();
             return swing->SwingPos();
         },
         0, 23},
    };
    for (const Case& c : cases) {
        TGameForm* form = c.run();
        FeedTimes(form, 12, 220);  // the ten-value ring fills too
        EXPECT_EQ(c.state(form), c.atLow) << c.name << " at the lower frequency";
        FeedTimes(form, 12, 600);
        EXPECT_EQ(c.state(form), c.atHigh) << c.name << " at the upper frequency";
        FeedTimes(form, 12, 1000);
        EXPECT_EQ(c.state(form), c.atHigh) << c.name << " above the range";
    }
}

TEST_F(PitchGameFormTest, BelowTheThresholdHeightsHoldAndTheOthersFallBack) {
    auto* heli = Run<THelicopterGameForm>();
    auto* sub = Run<TSubmarineGameForm>();
    auto* lift = Run<TElevatorGameForm>();
    auto* swing = Run<TSwingGameForm>();
    for (TGameForm* form : {static_cast<TGameForm*>(heli), static_cast<TGameForm*>(sub),
                            static_cast<TGameForm*>(lift), static_cast<TGameForm*>(swing)})
        FeedTimes(form, 12, 410);
    swing->GameTimerTimer();
    // 410 Hz is the middle of 220 to 600. The helicopter stands at 330 - 300 * 190 / 380 = 180,
    // and the swing leans 23 * 0.5 = 11.5, cut to 11.
    ASSERT_EQ(heli->VehicleY(), 180);
    ASSERT_EQ(swing->SwingPos(), 11);
    const int subY = sub->VehicleY();

    // Threshold 10 needs -55 dB: a quieter pitch is silence.
    FeedTimes(heli, 3, 600, -56);
    // 600 Hz is the top of the range, so either vehicle would move if these quiet values counted.
    FeedTimes(sub, 3, 600, -56);
    EXPECT_EQ(heli->VehicleY(), 180);
    EXPECT_EQ(sub->VehicleY(), subY);

    // The elevator sinks step by step; the swing comes back to rest and turns.
    FeedTimes(lift, 2, 600);
    ASSERT_EQ(lift->ElevatorY(), 20);
    Feed(lift, 410, -60);
    // A quiet value enters the elevator's two-value ring as 0. The first gives a mean of (600 + 0)
    // / 2 = 300 Hz, height 343, and the second a mean of 0 and the lowest position.
    EXPECT_EQ(lift->ElevatorY(), static_cast<int>(430 - 410.0 * 80 / 380));
    Feed(lift, 410, -60);
    EXPECT_EQ(lift->ElevatorY(), 430);
    FeedTimes(swing, 4, 410, -60);
    swing->GameTimerTimer();
    EXPECT_EQ(swing->SwingPos(), 0);
    FeedTimes(swing, 4, 410);
    swing->GameTimerTimer();
    EXPECT_EQ(swing->SwingPos(), -11) << "the next note leans to the other side";

    // The threshold button ends the attempt (back to the lowest line) and
    // raises the level needed: at 20 it is -45 dB.
    heli->SpeedButtonMicPlusClick();
    EXPECT_EQ(heli->VehicleY(), 330);
    heli->GameTimerTimer();
    Feed(heli, 600, -50);
    EXPECT_EQ(heli->VehicleY(), 330);
    // A loudness equal to the limit counts: -50 dB has just left the helicopter on its lowest
    // line, -45 dB lifts it.
    Feed(heli, 600, -45);
    EXPECT_EQ(heli->VehicleY(), 30);
}

TEST_F(PitchGameFormTest, TheHelicopterShowsANewHeightAtOnceAndItsTicksDrawAsBefore) {
    // The installation's pictures, where the window looks for them.
    const std::filesystem::path stage = std::getenv("ORVENA_STAGE_DIR");
    // The links go into the working directory and must exist before a window is run.
    // create_directory_symlink throws if the name is already taken there.
    for (const char* folder : {"JPG", "forms"})
        std::filesystem::create_directory_symlink(stage / folder, folder);
    // Two equal windows: the first may draw from the event loop right after a pitch, the second is
    // drawn by its ticks alone and serves as the reference.
    auto* heli = Run<THelicopterGameForm>();
    auto* ticksOnly = Run<THelicopterGameForm>();
    const auto picture = [](THelicopterGameForm* f) {
        return f->ImagePrimaryTop->Picture().Image();
    };
    for (auto* f : {heli, ticksOnly}) {
        ASSERT_TRUE(f->GameTimer->isActive());
        // An hour's interval keeps the real timer from ticking inside processEvents and putting
        // the two windows out of step.
        f->GameTimer->setInterval(3'600'000);  // the test ticks for it
        f->TargetTimer->stop();                // the bird stays where it is in both
        f->GameTimerTimer();
    }
    const QImage beforeVoice = picture(heli);
    ASSERT_EQ(beforeVoice, picture(ticksOnly));

    Feed(heli, 600);
    QApplication::processEvents();
    EXPECT_NE(picture(heli), beforeVoice) << "drawn before the next tick";
    // Fed after the event loop has run, so nothing but the ticks below can draw this window until
    // the loop runs again.
    Feed(ticksOnly, 600);
    for (int tick = 0; tick < 4; ++tick) {
        for (auto* f : {heli, ticksOnly}) f->GameTimerTimer();
        // Had the early drawing moved an animation on, the two pictures would differ on one of
        // these ticks.
        EXPECT_EQ(picture(heli), picture(ticksOnly)) << "tick " << tick;
    }
    QApplication::processEvents();
    EXPECT_EQ(picture(heli), picture(ticksOnly)) << "a height already shown is not drawn again";
}

TEST_F(PitchGameFormTest, TheTeachersStripShowsTheLoudnessAgainstTheLimitInUse) {
    auto* bells = Run<TBellsGameForm>();
    EXPECT_DOUBLE_EQ(bells->ThresholdLevel(), -55);
    bells->SpeedButtonMicPlusClick();
    bells->SpeedButtonMicPlusClick();
    // Two clicks take the threshold from 10 to 30, and every step of 10 raises the limit by 10 dB:
    // -55, -45, -35.
    EXPECT_DOUBLE_EQ(bells->ThresholdLevel(), -35);
    // -42.5 dB is under the limit of -35 and is still shown, so the strip also reports a voice too
    // quiet to count.
    Feed(bells, 300, -42.5);
    EXPECT_DOUBLE_EQ(bells->level.load(), -42.5) << "the strip's loudness";
}

TEST_F(PitchGameFormTest, NoPitchFoundCountsAsAPitchOfZero) {
    auto* heli = Run<THelicopterGameForm>();
    Feed(heli, 600);
    ASSERT_EQ(heli->VehicleY(), 30);
    // The helicopter does not average, so a single zero takes it all the way down.
    Feed(heli, 0.0);  // loud, but no pitch: straight down
    EXPECT_EQ(heli->VehicleY(), 330);

    auto* sub = Run<TSubmarineGameForm>();
    FeedTimes(sub, 10, 600);
    ASSERT_EQ(sub->VehicleY(), 30);
    // Nine values of 600 and one 0 make 540 Hz, which gives 370 - 340 * 320 / 380, cut to 83.
    Feed(sub, 0.0);  // one tenth of the mean: 540 Hz
    EXPECT_EQ(sub->VehicleY(), static_cast<int>(370 - 340.0 * 320 / 380));
}

TEST_F(PitchGameFormTest, TheSubmarineClimbsFromZeroAtEveryStart) {
    auto* sub = Run<TSubmarineGameForm>();
    FeedTimes(sub, 10, 600);
    // A new start empties the ring, yet the mean is still taken over ten places. One value of 600
    // therefore counts as 60 Hz, and nine more are needed to reach the top.
    sub->RunExercise(2258, 0, "test.html");
    Feed(sub, 600);  // mean 60 Hz: still at the bottom
    EXPECT_EQ(sub->VehicleY(), 370);
    FeedTimes(sub, 9, 600);
    EXPECT_EQ(sub->VehicleY(), 30);
}

TEST_F(PitchGameFormTest, BellsRingByBandAndKeepRingingAboveTheTop) {
    auto* bells = Run<TBellsGameForm>();
    // Their pictures are forms\TBellsGameForm\ImgBell11.bmp ... ImgBell52.bmp.
    EXPECT_EQ(bells->ImgBellRest[0]->objectName(), QStringLiteral("ImgBell11"));
    EXPECT_EQ(bells->ImgBellSwung[4]->objectName(), QStringLiteral("ImgBell52"));
    // The range is cut into five equal bands of 380 / 5 = 76 Hz.
    EXPECT_EQ(bells->BellBounds(), (voice::BellBounds{220, 296, 372, 448, 524, 600}));
    // The steps build on one another, since the three-value ring keeps its contents. Three repeats
    // flush it, so the mean is the pitch itself. The single 1500 is averaged with two values of
    // 400. Below the range no bell rings, which reads as -1.
    const struct {
        double pitch;
        int times;
        int bell;
    } steps[] = {{250, 3, 0},
                 {330, 3, 1},
                 {400, 3, 2},
                 {480, 3, 3},
                 {560, 3, 4},
                 {900, 3, 4},
                 {400, 3, 2},
                 {1500, 1, 2},  // a mean of 766.7 Hz, above the top: bell
                                // 2 rings on
                 {100, 3, -1}};
    for (const auto& step : steps) {
        FeedTimes(bells, step.times, step.pitch);
        EXPECT_EQ(bells->RingingBell(), step.bell) << step.pitch;
    }
    // The ring keeps its values between showings: two of three entries still 100 Hz.
    bells->RunExercise(2258, 0, "test.html");
    Feed(bells, 600);  // 100, 100, 600: a mean of 266.7 Hz
    EXPECT_EQ(bells->RingingBell(), 0);
}

TEST_F(PitchGameFormTest, TargetsStayInTheirBands) {
    auto* heli = Run<THelicopterGameForm>();
    struct Case {
        std::function<void()> act;
        int y;
    };
    // The cases run in order, each from where the last one left the target. Heights are held
    // within 30 to 400, the Up key takes off 10, and the mouse puts the target 20 above the
    // pointer, so 220 gives 200. Moves count just while the button is held.
    const Case cases[] = {
        {[heli] { heli->MoveTarget(0); }, 30},
        {[heli] { heli->MoveTarget(1000); }, 400},
        {[heli] {
             int key = forms::kVkUp;
             heli->FormKeyDown(key, {});
         },
         390},
        {[heli] { heli->ImagePrimaryTopMouseDown(Qt::LeftButton, {}, 50, 220); }, 200},
        {[heli] { heli->ImagePrimaryTopMouseMove({}, 50, 300); }, 280},  // button held
        {[heli] { heli->ImagePrimaryTopMouseUp(Qt::LeftButton, {}, 50, 300); }, 280},
        {[heli] { heli->ImagePrimaryTopMouseMove({}, 50, 100); }, 280},  // released
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(heli->TargetY(), c.y);
    }
    auto* sub = Run<TSubmarineGameForm>();
    EXPECT_EQ(sub->TargetY(), 100);
    sub->MoveTarget(1000);
    EXPECT_EQ(sub->TargetY(), 380);
    // QTimer reacts only to an event with its own id, so the id is read from the running timer.
    // Delivering the event by hand spares the wait, and a one-shot timer stops itself on it.
    QTimerEvent tick(sub->OctopusTimer->timerId());  // the one-shot timer brings it into view
    QCoreApplication::sendEvent(sub->OctopusTimer, &tick);
    EXPECT_EQ(sub->TargetY(), 200);
    EXPECT_FALSE(sub->OctopusTimer->isActive());

    // Space puts the helicopter back on its lowest line.
    Feed(heli, 600);
    int space = forms::kVkSpace;
    // The pitch before this has lifted the helicopter to the top, so the lowest line can only come
    // from the key.
    heli->FormKeyDown(space, {});
    EXPECT_EQ(heli->VehicleY(), 330);
}

TEST_F(PitchGameFormTest, ANewShowingEmptiesTheElevatorsRingBeforeTheNextPitch) {
    auto* lift = Run<TElevatorGameForm>();
    FeedTimes(lift, 2, 600);  // the two-value ring holds the top of the range
    ASSERT_EQ(lift->ElevatorY(), 20);
    lift->RunExercise(2258, 0, "test.html");
    // The polling thread empties the ring first: 220 and a 0 average below the range.
    Feed(lift, 220);
    EXPECT_EQ(lift->ElevatorY(), 430);
}

TEST_F(PitchGameFormTest, AClickLightsOneWindowAndASecondDarkensIt) {
    auto* lift = Run<TElevatorGameForm>(1600, 1200);  // scale 2
    // Coordinates are in the doubled picture, so 950, 150 is 475, 75 at scale 1. The clicks share
    // one window and their order matters: both misses come while everything is dark, so 0 shows
    // that they light nothing.
    const struct {
        int x, y;
        int lit;
    } clicks[] = {
        {950, 150, 1},  // window 1
        {950, 420, 3},  // window 3 alone
        {950, 420, 0},  // again: dark
        {950, 360, 0},  // between windows 2 and 3
        {894, 150, 0},  // on the frame's edge, not inside
        {950, 860, 6},
    };
    for (const auto& c : clicks) {
        lift->ImagePrimaryTopMouseDown(Qt::LeftButton, {}, c.x, c.y);
        EXPECT_EQ(lift->LitWindow(), c.lit) << c.x << "," << c.y;
    }
    lift->RunExercise(2258, 0, "test.html");
    EXPECT_EQ(lift->LitWindow(), 0);
}

TEST_F(PitchGameFormTest, ThePictureHoldsWhileTheVoiceRangeDialogIsOpen) {
    auto* heli = Run<THelicopterGameForm>();
    // No height is -1, so the check below also fails if the callback never ran.
    int heightWhileOpen = -1;
    // Scheduled before the key press because FormKeyDown does not return until the dialog is
    // closed, and this callback is what closes it.
    QTimer::singleShot(20, [&] {
        Feed(heli, 600);
        heightWhileOpen = heli->VehicleY();
        dialog_->Edit1->setText(QStringLiteral("300"));
        dialog_->Edit2->setText(QStringLiteral("500"));
        dialog_->BitBtn1->click();
    });
    int key = forms::kVkF12;
    heli->FormKeyDown(key, {});
    EXPECT_EQ(heightWhileOpen, 330);
    EXPECT_EQ(dialog_->LiveFrequency(), 600.0) << "the dialog got the batch";
    EXPECT_EQ(heli->Range(), (VoiceRange{300, 500}));
    // 500 Hz is the top of the new range. Under the old one it would give 330 - 300 * 280 / 380,
    // about 109, so reaching 30 proves the new range is in use.
    Feed(heli, 500);
    EXPECT_EQ(heli->VehicleY(), 30);
}

TEST_F(PitchGameFormTest, ExitStoresEachRangeWithItsThresholds) {
    EnableStatistics();
    auto* heli = Run<THelicopterGameForm>();
    for (int i = 0; i < 2; ++i) heli->SpeedButtonMicPlusClick();  // 30
    heli->GameTimerTimer();
    Feed(heli, 300);
    // A setting button ends the attempt, so threshold 50 opens a record of its own.
    heli->SpeedButtonMicPlusClick();
    heli->SpeedButtonMicPlusClick();
    heli->GameTimerTimer();
    // Threshold 50 needs -15 dB, so -20 is ignored and the -10 that follows marks the record.
    Feed(heli, 300, -20);  // too quiet for 50: nothing marked
    Feed(heli, 300, -10);
    dialog_->rangeLow = 200;
    dialog_->rangeHigh = 500;
    QTimer::singleShot(20, [&] { dialog_->BitBtn1->click(); });
    // The click blocks in the dialog, hence the accepting click is queued first. The pitch after
    // it belongs to the range 200 to 500 and opens a third record with the threshold still at 50.
    heli->SpeedButtonVoiceLevelClick();
    Feed(heli, 300, -10);
    heli->SpeedButtonExitClick();
    // One exit writes one row. Its records are joined by line breaks in the order they were
    // opened.
    EXPECT_EQ(Rows(),
              std::vector<std::string>{"Вертолёт|Диапазон голоса: 220 - 600\r\n    Пороги: 30\r\n"
                                       "Диапазон голоса: 220 - 600\r\n    Пороги: 50\r\n"
                                       "Диапазон голоса: 200 - 500\r\n    Пороги: 50"});
    EXPECT_FALSE(heli->GameTimer->isActive());
}

// The same steps are run on two windows that treat a threshold change differently. The elevator
// lists the range twice with one threshold each, the swing lists it once with both.
TEST_F(PitchGameFormTest, ASettingChangeStartsANewRecordOfTheSameRange) {
    EnableStatistics();
    auto* lift = Run<TElevatorGameForm>();
    Feed(lift, 300);
    lift->SpeedButtonMicPlusClick();  // ends the attempt: a new record
    lift->GameTimerTimer();
    Feed(lift, 300);
    auto* swing = Run<TSwingGameForm>();
    Feed(swing, 300);
    swing->SpeedButtonMicPlusClick();  // the swing keeps its record
    swing->GameTimerTimer();
    Feed(swing, 300);
    lift->SpeedButtonExitClick();
    swing->SpeedButtonExitClick();
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "Лифт|Диапазон голоса: 220 - 600\r\n    Пороги: 10\r\n"
                          "Диапазон голоса: 220 - 600\r\n    Пороги: 20",
                          "Качели|Диапазон голоса: 220 - 600\r\n    Пороги: 10, 20"}));
}

TEST_F(PitchGameFormTest, AQuietShowingStoresNothing) {
    EnableStatistics();
    auto* bells = Run<TBellsGameForm>();
    // -60 dB is under the starting limit of -55, so no value marks a threshold, and the exit
    // leaves no row instead of an empty one.
    FeedTimes(bells, 5, 300, -60);
    bells->SpeedButtonExitClick();
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
