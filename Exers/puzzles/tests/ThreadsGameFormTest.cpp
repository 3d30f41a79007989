// "Цветные ниточки": the control time sets the loose pieces and the limit,
// the clock, Space, the mode button, the reward and the statistics text.
#include <QLabel>
#include <QTimer>

#include "puzzles/ThreadsGameForm.h"
#include "support/PuzzleFixture.h"

namespace {

class Threads : public PuzzleProbe<TThreadsGameForm> {
public:
    using TThreadsGameForm::blinkStep;
    using TThreadsGameForm::elapsedTicks;
};

class ThreadsTest : public PuzzleFixture {
protected:
    Threads* Open(int width = 800, int height = 600) {
        return PuzzleFixture::Open<Threads>("Threads", width, height);
    }
    // Only the plus button is used, so a smaller value is reached by wrapping round past the top.
    // A value the button does not pass through would keep the loop going for ever.
    static void SetControlTime(Threads* form, int seconds) {
        while (form->controlTime != seconds) form->SpeedButtonControlTimePlusClick();
    }
    static int Loose(Threads* form) {
        int loose = 0;
        for (int k = 0; k < form->board.Count(); ++k) loose += !form->Piece(k).placed;
        return loose;
    }
    // Calls the clock's handler directly, so no real time passes; one call stands for a tenth of a
    // second, and 12 of them show 1.2.
    static void Ticks(Threads* form, int n) {
        for (int i = 0; i < n; ++i) form->Timer1Timer();
    }
};

TEST_F(ThreadsTest, EveryShowingStartsWithTheMushroomOneLoosePieceAndThreeSeconds) {
    Threads* form = Open();
    EXPECT_EQ(form->task, 1);
    EXPECT_EQ(form->controlTime, 3);
    EXPECT_EQ(form->LabelControlTime->text(), QStringLiteral("3"));
    EXPECT_EQ(Loose(form), 1);
    EXPECT_FALSE(form->Piece(0).placed);
    // The point is two pixels inside the target of part 4, clear of its edge; with one loose
    // piece, part 4 is among those already laid in place.
    EXPECT_EQ(
        PictureAt(form->ImagePrimaryTop, form->Piece(4).targetX + 2, form->Piece(4).targetY + 2),
        PartPath("Threads", 1, 4))
        << "a piece the time does not free lies in its place";
}

TEST_F(ThreadsTest, TheControlTimeSetsHowManyPiecesAreLoose) {
    Threads* form = Open();
    struct Case {
        int seconds, loose;
    };
    // Another piece comes loose at 4, 7, 10 and 13 seconds, and five is the most. The order
    // matters: the time climbs to 60, wraps to 1 and ends on 3, the value from which the F3 check
    // below steps to 4.
    for (const Case& c : {Case{4, 2}, Case{6, 2}, Case{7, 3}, Case{9, 3}, Case{10, 4}, Case{12, 4},
                          Case{13, 5}, Case{60, 5}, Case{1, 1}, Case{3, 1}}) {
        SetControlTime(form, c.seconds);
        EXPECT_EQ(Loose(form), c.loose) << c.seconds << " s";
    }
    // F3 does what the plus button does, the loose pieces included.
    form->PressKey(forms::kVkF3);
    EXPECT_EQ(form->controlTime, 4);
    EXPECT_EQ(Loose(form), 2);
}

TEST_F(ThreadsTest, APictureFinishedInsideTheControlTimeCounts) {
    struct Case {
        int task, ticks;
        bool counts;
    };
    // The control time is 3 seconds, or 30 ticks, and the finish must come before it is used up:
    // 29 ticks count, 30 do not.
    for (const Case& c :
         {Case{1, 29, true}, Case{1, 30, false}, Case{2, 0, true}, Case{3, 45, false}}) {
        Threads* form = Open();
        while (form->task != c.task) form->SpeedButtonModeClick();
        // Pressing and releasing on the same spot starts the clock but leaves the piece loose, so
        // the ticks can run before Place finishes the picture.
        form->ImagePrimaryTopMouseDown(Qt::LeftButton, 0, form->Piece(0).startX + 1,
                                       form->Piece(0).startY + 1);
        EXPECT_TRUE(form->Timer1->isActive()) << "the clock starts with the first grab";
        Ticks(form, c.ticks);
        form->ImagePrimaryTopMouseUp(Qt::LeftButton, 0, form->Piece(0).startX + 1,
                                     form->Piece(0).startY + 1);
        // One piece is loose at 3 seconds, so placing it completes the whole picture and stops the
        // clock.
        form->Place(0);
        EXPECT_FALSE(form->Timer1->isActive());
        EXPECT_EQ(form->completedCount, c.counts ? 1 : 0) << c.ticks << " ticks";
        EXPECT_EQ(form->Timer2->isActive(), c.counts) << "the picture blinks as its reward";
    }
}

TEST_F(ThreadsTest, TheRewardBlinkHidesAndShowsThePictureThreeTimes) {
    Threads* form = Open();
    // Finished without a single tick, the picture is inside the control time, which is what starts
    // the blink timer.
    form->Place(0);
    ASSERT_TRUE(form->Timer2->isActive());
    const PuzzlePiece& p = form->Piece(0);
    std::string shown;
    // Each step flips the picture, hidden first, so six steps give three blinks and end with it
    // shown. A pixel that does not belong to part 0 is noted as 0.
    for (int step = 0; step < 6; ++step) {
        form->Timer2Timer();
        shown += PictureAt(form->ImagePrimaryTop, p.targetX + 2, p.targetY + 2) ==
                         PartPath("Threads", 1, 0)
                     ? '1'
                     : '0';
    }
    EXPECT_EQ(shown, "010101");
    EXPECT_FALSE(form->Timer2->isActive());
}

TEST_F(ThreadsTest, SpaceStartsPausesAndLaysTheTaskOutAgain) {
    Threads* form = Open();
    form->PressKey(forms::kVkSpace);
    EXPECT_TRUE(form->Timer1->isActive());
    Ticks(form, 12);
    EXPECT_EQ(form->LabelTrainingTime->text(), QStringLiteral("1.2"));
    form->PressKey(forms::kVkSpace);
    EXPECT_FALSE(form->Timer1->isActive());
    form->DragTo(0, 100, 300);
    form->PressKey(forms::kVkSpace);  // stopped with time on the clock: again
    EXPECT_EQ(form->elapsedTicks, 0);
    EXPECT_EQ(form->LabelTrainingTime->text(), QStringLiteral("0.0"));
    // Laying the task out again leaves the clock stopped at zero; it does not start a new run by
    // itself.
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(ThreadsTest, AfterTheFourthPictureTheModeButtonStartsAgainInANewLayout) {
    Threads* form = Open();
    // The starting value is not assumed, so the checks below compare with this saved one.
    const unsigned counter = form->variantCounter;
    form->SpeedButtonModeClick();
    form->SpeedButtonModeClick();
    EXPECT_EQ(form->task, 3);
    EXPECT_EQ(form->variantCounter, counter);
    // Tasks run 0..3 and the window opens on 1, so two clicks reach 3 and this step wraps to 0.
    // Only the wrap raises the counter.
    form->PressKey(forms::kVkF6);
    EXPECT_EQ(form->task, 0);
    EXPECT_EQ(form->variantCounter, counter + 1);
    const PuzzleTask& drum = form->tasks[0];
    // The counter modulo 4 picks one of four homes for each piece, so a counter of 3 before the
    // wrap would give layout 0 after it.
    EXPECT_EQ(form->Piece(0).startX, drum.pieces[0].startX[(counter + 1) % 4]);
}

TEST_F(ThreadsTest, TheTextNamesThePicturesWorkedOn) {
    EnableStatistics();
    Threads* form = Open();
    form->Close();
    EXPECT_TRUE(StoredTexts().empty()) << "nothing grabbed, nothing stored";
    // The same window is shown again after its close, now to do some work in it.
    Run(form);
    form->Place(0);
    form->SpeedButtonModeClick();
    form->SpeedButtonModeClick();
    form->SpeedButtonModeClick();  // the drum
    // The drum's piece is moved but its picture is not completed, so the drum is named in the text
    // while the count stays at 1. The names follow the task order, 0 before 1, not the order of
    // work.
    form->DragTo(0, 60, 400);
    form->Close();
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"Упражнения: Барабан, Грибочек\r\n"
                                                      "Количество завершенных заданий: 1"});
}

}  // namespace
