// The campfire: growth by loudness band, the pause, won and lost attempts,
// and the picture for each fire size.
#include <QTimer>
#include <string>
#include <vector>

#include "loudness/FireGameForm.h"
#include "platform/forms/Image.h"
#include "platform/system/Clock.h"
#include "support/TimedFixture.h"

namespace {

class FireProbe : public TFireGameForm {
public:
    using ExerStatFields::attemptStat;
    using ExerStatFields::maxExhale;
    using ExerStatFields::thresholdUsed;
    using TFireGameForm::controlTime;
    using TFireGameForm::emberStep;
    using TFireGameForm::fireFrame;
    using TFireGameForm::FireState;
    using TFireGameForm::growth;
    using TFireGameForm::pause;

    // Control times count from 1 and the table from 0, hence the minus one. Row 0 is the first
    // threshold, and the column follows the controlTime of the moment, so changing it mid-test
    // reads another cell.
    const AttemptCell& Cell() const { return attemptStat[0][controlTime - 1]; }
};

// Threshold 10: limits -59.5 and -40.
constexpr double kSilent = -60.0;
constexpr double kSteady = -50.0;  // between the limits
constexpr double kStrong = -30.0;  // above the upper limit

class FireTest : public TimedFixture {
protected:
    // The control time and pause are written after RunExercise, so nothing the showing sets up can
    // replace the values a test asks for.
    FireProbe* Start(int controlTime = 6, int pause = 0) {
        auto* form = Make<FireProbe>();
        form->RunExercise(0xCE, 0, "fire.html");
        form->GameTimer->stop();  // the test ticks by hand
        form->controlTime = controlTime;
        form->pause = pause;
        return form;
    }
};

// At control time 6 a steady tick adds 9 / 60 = 0.15 of a size: 3 ticks give 0.45, still embers, 4
// give 0.6 and size 1, 56 give 8.4 and size 8, 57 give 8.55 and the win. At 60 the edge lies
// between 566 (8.49) and 567 (8.505). Strong ticks weigh about twenty steady ones: two make size 6
// and three the full fire.
TEST_F(FireTest, FullFireComesAfterAboutNineAndAHalfTicksPerSecondOfControlTime) {
    // Size = growth * 9 / (ct * 10) to the nearest whole size; 9 wins.
    struct Case {
        int controlTime;
        double dB;
        int ticks;
        bool won;
        int fireFrame;
    } cases[] = {
        {6, kSteady, 3, false, 0},   {6, kSteady, 4, false, 1},
        {6, kSteady, 56, false, 8},  {6, kSteady, 57, true, 9},
        {6, kStrong, 2, false, 6},   {6, kStrong, 3, true, 9},
        {1, kSteady, 9, false, 8},   {1, kSteady, 10, true, 9},
        {1, kStrong, 1, true, 9},    {60, kSteady, 566, false, 8},
        {60, kSteady, 567, true, 9}, {6, -59.5, 30, false, 0},  // on the lower limit: no growth
        {6, -40.0, 57, true, 9},  // on the upper limit: no strong blow
        {6, -40.0, 56, false, 8},
    };
    for (const Case& c : cases) {
        // A new form for each row keeps growth and counts of the row before out of the result.
        FireProbe* form = Start(c.controlTime);
        Ticks(form, c.ticks, c.dB);
        const std::string what = std::to_string(c.ticks) + " ticks at " + std::to_string(c.dB) +
                                 " dB, ct " + std::to_string(c.controlTime);
        EXPECT_EQ(form->Cell().good, c.won ? 1 : 0) << what;
        EXPECT_EQ(form->fireFrame, c.fireFrame) << what;
        EXPECT_EQ(form->FireState() == TFireGameForm::kFullReached, c.won) << what;
    }
}

TEST_F(FireTest, AFireThatGoesOutBeforeFullSizeIsOneLostAttempt) {
    FireProbe* form = Start();
    Ticks(form, 30, kSteady);
    EXPECT_EQ(form->FireState(), TFireGameForm::kBurning);
    // With pause 0 the first silent tick already ends the fire; thirty steady ticks had put it at
    // about half size, so the attempt counts as lost.
    Ticks(form, 1, kSilent);
    EXPECT_EQ(form->Cell().bad, 1);
    EXPECT_TRUE(form->Cell().used);
    EXPECT_TRUE(form->Cell().pauseUsed[0]);
    EXPECT_EQ(form->fireFrame, 0);
    EXPECT_EQ(form->growth, 0);
    Ticks(form, 20, kSilent);
    EXPECT_EQ(form->Cell().bad, 1) << "embers alone lose nothing";

    // Three steady ticks round to size 0 (0.45), so there is no flame to lose; a fourth would make
    // this an attempt and the count below 2.
    Ticks(form, 3, kSteady);  // embers only, no flames yet
    Ticks(form, 1, kSilent);
    EXPECT_EQ(form->Cell().bad, 1) << "no flames, no attempt";
}

TEST_F(FireTest, ASecondSuccessNeedsTheFireToGoOutFirst) {
    FireProbe* form = Start();
    Ticks(form, 3, kStrong);
    EXPECT_EQ(form->Cell().good, 1);
    // Far more ticks than a full fire needs: a win counted by size alone, without remembering that
    // it was already taken, would show up here as a higher count.
    Ticks(form, 200, kSteady);
    EXPECT_EQ(form->Cell().good, 1) << "a fire kept burning is one success";
    EXPECT_EQ(form->fireFrame, 9);

    Ticks(form, 1, kSilent);
    EXPECT_EQ(form->Cell().bad, 0) << "a full fire going out is no failure";
    EXPECT_EQ(form->FireState(), TFireGameForm::kIdle) << "embers: the next attempt may start";

    Ticks(form, 3, kStrong);
    EXPECT_EQ(form->Cell().good, 2);
    EXPECT_EQ(form->Cell().bad, 0);
}

TEST_F(FireTest, AFullFirePutOutByASettingOrANewShowingLetsTheNextFireCount) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing and get the
        // form as their argument.
        void (*putOut)(FireProbe*);
    } cases[] = {
        {"a threshold step there and back",
         [](FireProbe* f) {
             // Going up and back down changes the threshold twice yet ends on the first one, so
             // Cell() still reads the same row and the steady and strong levels keep their
             // meaning.
             f->SpeedButtonMicPlusClick();
             f->SpeedButtonMicMinusClick();
         }},
        {"a new showing",
         [](FireProbe* f) {
             f->RunExercise(0xCE, 0, "fire.html");
             // Showing the form again needs the same stop as in Start, or the timer could add
             // ticks of its own to the counted ones.
             f->GameTimer->stop();
         }},
    };
    for (const Case& c : cases) {
        FireProbe* form = Start();
        Ticks(form, 3, kStrong);
        ASSERT_EQ(form->Cell().good, 1) << c.what;
        c.putOut(form);
        EXPECT_EQ(form->FireState(), TFireGameForm::kIdle) << c.what;

        // Twenty ticks reach size 3 (20 * 0.15). If the earlier win were still remembered, this
        // fire would go out without a loss.
        Ticks(form, 20, kSteady);  // flames, short of full size
        Ticks(form, 1, kSilent);
        EXPECT_EQ(form->Cell().bad, 1) << c.what << ": the fire that went out is lost";
        Ticks(form, 3, kStrong);
        EXPECT_EQ(form->Cell().good, 2) << c.what << ": and the next full fire is won";
    }
}

// A pause of n ticks bridges n - 1 silent ones, and those still add growth; the nth puts the fire
// out. With pause 2, growth goes from 10 to 11 and then to 0. Pause 0 bridges nothing.
TEST_F(FireTest, ThePauseKeepsTheFireGrowingAfterTheSoundStops) {
    struct Case {
        int pause;
        int growingSilentTicks;
    } cases[] = {{0, 0}, {2, 1}, {4, 3}, {20, 19}};
    for (const Case& c : cases) {
        FireProbe* form = Start(6, c.pause);
        // Ten ticks give 1.5 sizes, enough for flames, so going out is counted as a loss in each
        // row.
        Ticks(form, 10, kSteady);
        for (int tick = 1; tick <= c.growingSilentTicks; ++tick) {
            Ticks(form, 1, kSilent);
            EXPECT_EQ(form->growth, 10 + tick) << "pause " << c.pause;
        }
        Ticks(form, 1, kSilent);
        EXPECT_EQ(form->growth, 0) << "pause " << c.pause;
        EXPECT_EQ(form->Cell().bad, 1) << "pause " << c.pause;
    }
}

TEST_F(FireTest, LongestExhalationIsKeptPerThreshold) {
    FireProbe* form = Start();
    Ticks(form, 1, kSteady);
    platform::AdvanceTestClock(2500);
    Ticks(form, 1, kSteady);
    Ticks(form, 1, kSilent);
    Ticks(form, 1, kSteady);
    platform::AdvanceTestClock(1000);
    Ticks(form, 1, kSilent);
    // maxExhale is kept as a fraction of a day, so 86400 turns it into seconds. The later, shorter
    // breath must not replace the 2.5 seconds of the first.
    EXPECT_NEAR(form->maxExhale[0] * 86400.0, 2.5, 1e-6);
    EXPECT_TRUE(form->thresholdUsed[0]);
}

TEST_F(FireTest, ClosingOrAControlSliceChangeLosesABurningFire) {
    FireProbe* form = Start();
    Ticks(form, 20, kSteady);
    SwitchControlSlice(form);
    EXPECT_EQ(form->Cell().bad, 1);
    // The slice change has already ended the first fire, so a second one must be built for Close
    // to have something to lose. The same cell goes on counting, from 1 to 2.
    Ticks(form, 20, kSteady);
    form->Close();
    EXPECT_EQ(form->Cell().bad, 2);
    EXPECT_FALSE(form->GameTimer->isActive());
}

TEST_F(FireTest, AFireLostAtAControlSliceCountsInTheRecordOfTheSliceItBurnedIn) {
    EnableStatistics();
    FireProbe* form = Start();
    Ticks(form, 20, kSteady);
    // The loss has to be booked before the statistics change over; booked afterwards, it would be
    // missing from the ordinary record expected below.
    SwitchControlSlice(form);
    form->Close();
    // The ordinary record has the loss; the slice, with nothing tried, none.
    EXPECT_EQ(StoredTexts("Костёр"), std::vector<std::string>{"Порог: 10\r\n"
                                                              "  Заданный макс. выдох (сек.): 6\r\n"
                                                              "    Паузы: 0\r\n"
                                                              "    Удачных попыток: 0\r\n"
                                                              "    Неудачных попыток: 1"});
}

TEST_F(FireTest, EmbersGlowInTurnAndEachFireSizeHasItsPicture) {
    // ImgFire_n in a colour of its own.
    auto colour = [](int n) { return forms::TColor(0x0A0A0Au * unsigned(n + 1)); };
    // Each file gets its own shade of grey, so one pixel is enough to tell which picture is on the
    // screen.
    for (int n = 0; n < TFireGameForm::kImageCount; ++n)
        MakePicture("forms\\TFireGameForm\\ImgFire_" + std::to_string(n) + ".bmp", 233, 354,
                    colour(n));
    FireProbe* form = Start();
    auto shown = [form] { return form->ImagePrimaryTop->Picture().Pixel(296 + 5, 117 + 5); };

    // The ember step moves on before drawing, so the first tick shows look 1 rather than 0; after
    // look 2 it wraps to 0.
    for (int look : {1, 2, 0, 1}) {
        Ticks(form, 1, kSilent);
        EXPECT_EQ(shown(), colour(look));
    }
    bool seen[TFireGameForm::kFullFire + 1] = {};
    for (int tick = 0; tick < 57; ++tick) {
        Ticks(form, 1, kSteady);
        const int size = form->fireFrame;
        // The first three ticks are still size 0 and show embers, which the formula below does not
        // cover.
        if (size == 0) continue;
        seen[size] = true;
        // Pictures 0 to 2 are the embers, so size 1 uses picture 3 and size 9 picture 11.
        ASSERT_EQ(shown(), colour(size + 2)) << "size " << size;
    }
    // Steady growth moves by 0.15 of a size per tick, so no size may be skipped on the way to the
    // full fire.
    for (int size = 1; size <= TFireGameForm::kFullFire; ++size) EXPECT_TRUE(seen[size]) << size;
}

}  // namespace
