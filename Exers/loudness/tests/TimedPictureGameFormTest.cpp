// The scheme the Christmas tree, the turnip and the sprout share: Space
// starts an attempt, the loudness watch runs the picture timer, the pause
// bridges short drops, the picture's last step wins and the next reset
// counts a lost attempt.
#include <QLabel>
#include <QTimer>

#include "host/HostState.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/system/Clock.h"
#include "support/TimedFixture.h"
#include "support/TimedProbes.h"

namespace {

constexpr int32_t kButtons = 0x1DE;

// What differs between the windows under the typed tests: the picture timer step that wins the
// attempt, and whether that timer goes on running after the win.
template <class Probe>
struct Traits;
template <>
struct Traits<TreeProbe> {
    static constexpr int kSuccessStep = 14;
    static constexpr bool kKeepsRunning = true;
};
template <>
struct Traits<RepkaProbe> {
    static constexpr int kSuccessStep = 70;
    static constexpr bool kKeepsRunning = false;
};
template <>
struct Traits<RostokProbe> {
    static constexpr int kSuccessStep = 6;
    static constexpr bool kKeepsRunning = false;
};

template <class Probe>
class TimedSchemeTest : public TimedFixture {
protected:
    // Shows the window, writes the settings, then presses Space. The settings have to be in place
    // before Space, because that key press derives the picture interval from controlTime.
    Probe* Start(int controlTime = 6, int pause = 0) {
        Probe* form = this->template Make<Probe>();
        form->RunExercise(kButtons, 1, "page.html");
        form->controlTime = controlTime;
        form->pause = pause;
        Press(form, forms::kVkSpace);
        return form;
    }
};

using TimedForms = testing::Types<TreeProbe, RepkaProbe, RostokProbe>;
TYPED_TEST_SUITE(TimedSchemeTest, TimedForms);

TYPED_TEST(TimedSchemeTest, ThePictureWinsAfterControlTimeSecondsOfSound) {
    constexpr int kSteps = Traits<TypeParam>::kSuccessStep;
    TypeParam* form = this->Start(6);
    EXPECT_FALSE(form->GameTimer->isActive()) << "no step before the sound";
    EXPECT_EQ(form->GameTimer->interval(), 6000 / kSteps);

    form->level = kAbove;
    form->Timer1Timer();
    ASSERT_TRUE(form->GameTimer->isActive());
    // The handlers are called by hand and no real time passes, so the clock is moved by the six
    // seconds that maxExhale is checked for below.
    platform::AdvanceTestClock(6000);
    for (int step = 1; step < kSteps; ++step) form->GameTimerTimer();
    EXPECT_TRUE(form->Attempt().Running()) << "one step short";
    EXPECT_EQ(form->Cell(0, 6).good, 0);

    form->GameTimerTimer();
    const AttemptCell& cell = form->Cell(0, 6);
    EXPECT_EQ(cell.good, 1);
    EXPECT_EQ(cell.bad, 0);
    EXPECT_TRUE(cell.used);
    EXPECT_TRUE(cell.pauseUsed[0]);
    EXPECT_TRUE(form->Attempt().Won());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(vox::measuring.load());
    // Timer1Timer ran only once, which would count as 0.1, so this 6.0 is not a count of watch
    // ticks.
    EXPECT_EQ(form->LabelTrainingTime->text(), QStringLiteral("6.0"));
    EXPECT_FALSE(form->Exhaling()) << "the exhalation ends with the success";
    // maxExhale is kept in days; the factor 86400 turns it into seconds.
    EXPECT_NEAR(form->maxExhale[0] * 86400.0, 6.0, 1e-6);
    EXPECT_EQ(form->GameTimer->isActive(), Traits<TypeParam>::kKeepsRunning);

    form->Close();
    EXPECT_EQ(form->Cell(0, 6).bad, 0) << "a won attempt is no failure at close";
}

// With pause 0 the first low tick after a loud one stops both timers, but the cell is written only
// when the attempt is reset. Closing the window books a lost attempt too, hence the count of 2 at
// the end.
TYPED_TEST(TimedSchemeTest, ALostAttemptIsCountedOnceByTheNextReset) {
    TypeParam* form = this->Start(6, 0);
    form->level = kAbove;
    form->Timer1Timer();
    form->level = kBelow;
    form->Timer1Timer();
    EXPECT_FALSE(form->GameTimer->isActive());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Cell(0, 6).bad, 0) << "not counted yet";

    TimedFixture::Press(form, forms::kVkSpace);
    EXPECT_EQ(form->Cell(0, 6).bad, 1);
    EXPECT_TRUE(form->Cell(0, 6).used);
    EXPECT_TRUE(form->Attempt().Running()) << "the new attempt runs";
    EXPECT_TRUE(form->Timer1->isActive());

    // The new attempt, never blown, is lost when the window closes.
    form->Close();
    EXPECT_EQ(form->Cell(0, 6).bad, 2);
    EXPECT_EQ(form->Cell(0, 6).good, 0);
}

using TimedRulesTest = TimedFixture;

// Each row drives a fresh window. With pause 0 the first B after an A loses, with pause 2 the
// second B since the last A, with pause 4 the fourth. In ABABB the second A restores the full
// allowance, so tick four is bridged and tick five loses. In ALBLB the L ticks restore nothing, so
// tick five is the second B and loses. Before the first A nothing can be lost, as BBB shows.
TEST_F(TimedRulesTest, PauseBridgesDropsAndALevelOnTheLimitNeitherRefreshesNorRunsDown) {
    // A above, B below, L exactly on the limit; one letter per watch tick.
    struct Case {
        int pause;
        const char* levels;
        bool running;  // the picture advances
        bool lost;     // the watch gave up
        // Ticks survived from the first A on; the losing tick is not counted, so ABABB gives 4.
        int elapsedTicks;
    } cases[] = {
        {0, "BBB", false, false, 0},  {0, "A", true, false, 1},     {0, "AB", false, true, 1},
        {0, "ALLLL", true, false, 5}, {2, "AB", true, false, 2},    {2, "ABAB", true, false, 4},
        {2, "ABABB", false, true, 4}, {2, "ALBL", true, false, 4},  {2, "ALBLB", false, true, 4},
        {4, "ABBB", true, false, 4},  {4, "ABBBB", false, true, 4},
    };
    for (const Case& c : cases) {
        auto* form = Make<RostokProbe>();
        form->RunExercise(kButtons, 1, "rostok.html");
        form->pause = c.pause;
        Press(form, forms::kVkSpace);
        for (const char* p = c.levels; *p; ++p) {
            form->level = *p == 'A' ? kAbove : *p == 'B' ? kBelow : kOnLimit;
            form->Timer1Timer();
        }
        EXPECT_EQ(form->GameTimer->isActive(), c.running) << c.pause << " " << c.levels;
        EXPECT_EQ(form->Timer1->isActive(), !c.lost) << c.pause << " " << c.levels;
        EXPECT_EQ(form->elapsedTicks, c.elapsedTicks) << c.pause << " " << c.levels;
    }
}

// Each watch tick adds a tenth while the sound holds, so 23 ticks read 2.3. The texts are compared
// exactly: after Space the zero has no leading space, after ResetAttempt it has one.
TEST_F(TimedRulesTest, RunTimeLabelCountsTenthsOfTheRunningPictureTimer) {
    auto* form = Make<RepkaProbe>();
    form->RunExercise(kButtons, 1, "repka.html");
    Press(form, forms::kVkSpace);
    EXPECT_EQ(form->LabelTrainingTime->text(), QStringLiteral("0.0"));
    form->level = kAbove;
    for (int tick = 0; tick < 23; ++tick) form->Timer1Timer();
    EXPECT_EQ(form->LabelTrainingTime->text(), QStringLiteral("2.3"));
    form->ResetAttempt();
    EXPECT_EQ(form->LabelTrainingTime->text(), QStringLiteral(" 0.0"));
}

// The interval is controlTime * 1000 divided by the picture's steps, rounded down: 60 s over 14
// steps gives 4285 ms, so the whole run takes 59990 ms. Space computes it, so RunExercise is not
// needed here.
TEST_F(TimedRulesTest, PictureIntervalMakesTheWholePictureTakeControlTimeSeconds) {
    struct Case {
        const char* form;
        int controlTime;
        int intervalMs;
    } cases[] = {
        {"tree", 7, 500},    {"tree", 1, 71},    {"tree", 60, 4285},
        {"repka", 1, 14},    {"repka", 6, 85},   {"repka", 60, 857},
        {"rostok", 6, 1000}, {"rostok", 1, 166}, {"rostok", 60, 10000},
    };
    for (const Case& c : cases) {
        TTimedPictureGameForm* form;
        if (std::string(c.form) == "tree") {
            auto* f = Make<TreeProbe>();
            f->controlTime = c.controlTime;
            form = f;
        } else if (std::string(c.form) == "repka") {
            auto* f = Make<RepkaProbe>();
            f->controlTime = c.controlTime;
            form = f;
        } else {
            auto* f = Make<RostokProbe>();
            f->controlTime = c.controlTime;
            form = f;
        }
        Press(form, forms::kVkSpace);
        EXPECT_EQ(form->GameTimer->interval(), c.intervalMs) << c.form << " ct " << c.controlTime;
    }
}

// A setting click during an attempt books the loss before the setting changes, so it lands in the
// cell of the old values. After the first click the threshold is 20, which is row 1 of the cells.
TEST_F(TimedRulesTest, SettingButtonsDuringAnAttemptCountItAgainstTheOldSetting) {
    auto* form = Make<TreeProbe>();
    form->RunExercise(kButtons, 1, "tree.html");
    Press(form, forms::kVkSpace);
    form->level = kAbove;
    form->Timer1Timer();

    form->SpeedButtonMicPlusClick();  // threshold 10 -> 20
    EXPECT_EQ(form->Cell(0, 6).bad, 1);
    EXPECT_EQ(form->threshold, 20);
    EXPECT_FALSE(form->GameTimer->isActive());

    Press(form, forms::kVkSpace);
    form->SpeedButtonControlTimePlusClick();  // control time 6 -> 7
    EXPECT_EQ(form->Cell(1, 6).bad, 1);
    EXPECT_EQ(form->Cell(1, 7).bad, 0);
    // No Space came before this click, so there is no attempt to book under control time 7.
    form->SpeedButtonControlTimePlusClick();
    EXPECT_EQ(form->Cell(1, 7).bad, 0) << "no attempt ran";
}

// Unlike a drop in loudness, a slice change books the loss at once and leaves the attempt idle.
TEST_F(TimedRulesTest, ControlSliceChangeEndsTheAttemptAsLost) {
    auto* form = Make<RostokProbe>();
    form->RunExercise(kButtons, 1, "rostok.html");
    Press(form, forms::kVkSpace);
    SwitchControlSlice(form);
    EXPECT_EQ(form->Cell(0, 6).bad, 1);
    EXPECT_EQ(form->Attempt().Current(), vox::ExerciseAttempt::State::kIdle);
    EXPECT_FALSE(form->Timer1->isActive());
}

// No picture is created here, yet six steps still win, so each showing adds one good attempt. The
// message list is not cleared between showings, so its size goes from 1 to 2.
TEST_F(TimedRulesTest, AMissingPictureIsReportedOncePerShowing) {
    auto* form = Make<RostokProbe>();
    for (int showing = 1; showing <= 2; ++showing) {
        form->RunExercise(kButtons, 1, "rostok.html");
        Press(form, forms::kVkSpace);
        form->level = kAbove;
        form->Timer1Timer();
        for (int step = 0; step < 6; ++step) form->GameTimerTimer();
        EXPECT_EQ(form->Cell(0, 6).good, showing) << "the rules go on without pictures";
        EXPECT_EQ(messages.Messages().size(), size_t(showing));
        form->Close();
    }
}

}  // namespace
