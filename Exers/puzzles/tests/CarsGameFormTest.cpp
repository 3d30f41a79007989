// "Машины": dropping parts, completing vehicles, Space, the mode button, the
// start layouts on other screens, the reward sound and the statistics text.
#include <QPointingDevice>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "host/HostState.h"
#include "host/SoundOutput.h"
#include "puzzles/CarsGameForm.h"
#include "support/PuzzleFixture.h"

namespace {

// Makes the protected lastGrabbed readable, so a test can check which part Space would lift.
class Cars : public PuzzleProbe<TCarsGameForm> {
public:
    using TCarsGameForm::lastGrabbed;
};

class CarsTest : public PuzzleFixture {
protected:
    // 800 by 600 is the design size, so parts keep their table coordinates unless a test asks for
    // another screen.
    Cars* Open(int width = 800, int height = 600) {
        return PuzzleFixture::Open<Cars>("Cars", width, height);
    }
    void PlaceAll(Cars* form) {
        // Index order matters: the highest part is placed last, so it is the one that completes
        // the vehicle and the one Space lifts.
        for (int k = 0; k < form->board.Count(); ++k) form->Place(k);
    }
};

TEST_F(CarsTest, APartDroppedCloserThanFiftyPixelsSnapsInElseGoesHome) {
    struct Case {
        int dx, dy;
        bool snaps;
    };
    // Each axis is compared by itself: 49 on both is about 69 pixels away in a straight line and
    // still snaps, while 50 on one axis is already a miss.
    for (const Case& c : {Case{49, 49, true}, Case{-49, 0, true}, Case{50, 0, false},
                          Case{0, -50, false}, Case{120, 120, false}}) {
        Cars* form = Open();
        PuzzlePiece& wheel = form->Piece(1);
        form->DragTo(1, wheel.targetX + c.dx, wheel.targetY + c.dy);
        EXPECT_EQ(wheel.placed, c.snaps) << c.dx << "," << c.dy;
        EXPECT_EQ(wheel.curX, c.snaps ? wheel.targetX : wheel.startX);
        EXPECT_EQ(wheel.curY, c.snaps ? wheel.targetY : wheel.startY);
        EXPECT_EQ(PictureAt(form->ImagePrimaryTop, wheel.curX + 2, wheel.curY + 2),
                  PartPath("Cars", 1, 1))
            << "the part is drawn where it lies";
        EXPECT_EQ(form->board.dragIndex, -1);
    }
}

TEST_F(CarsTest, OverlappingLoosePartsGiveTheLaterOneAndAPlacedPartStays) {
    Cars* form = Open();
    PuzzlePiece& body = form->Piece(0);
    PuzzlePiece& wheel = form->Piece(1);
    // The current position is moved together with the start, so the wheel both lies there and
    // returns there. The press at 12, 12 is then inside both parts, 2 pixels into the wheel.
    wheel.startX = wheel.curX = body.startX + 10;
    wheel.startY = wheel.curY = body.startY + 10;
    form->ImagePrimaryTopMouseDown(Qt::LeftButton, 0, body.startX + 12, body.startY + 12);
    EXPECT_EQ(form->board.dragIndex, 1);
    form->ImagePrimaryTopMouseUp(Qt::LeftButton, 0, body.startX + 12, body.startY + 12);
    form->Place(1);
    ASSERT_TRUE(wheel.placed);
    form->ImagePrimaryTopMouseDown(Qt::LeftButton, 0, wheel.targetX + 2, wheel.targetY + 2);
    // Only part 1 is ruled out, since another loose part may lie under this point and be grabbed.
    EXPECT_NE(form->board.dragIndex, 1) << "a placed part is not grabbed again";
}

TEST_F(CarsTest, TheLastPartCompletesTheVehicleAndSpaceLiftsItBack) {
    Cars* form = Open();
    PlaceAll(form);
    EXPECT_EQ(form->completedCount, 1);
    const int last = form->board.Count() - 1;
    EXPECT_EQ(form->lastGrabbed, last);
    form->PressKey(forms::kVkSpace);
    PuzzlePiece& p = form->Piece(last);
    EXPECT_FALSE(p.placed);
    EXPECT_EQ(p.curX, p.startX);
    EXPECT_EQ(PictureAt(form->ImagePrimaryTop, p.startX + 2, p.startY + 2),
              PartPath("Cars", 1, last));
    EXPECT_EQ(form->completedCount, 1) << "lifting a part back takes no completion away";
    form->PressKey(forms::kVkSpace);  // nothing more to lift
    // One part is enough for a second completion, because the others stayed in their places.
    form->Place(last);
    EXPECT_EQ(form->completedCount, 2);
}

TEST_F(CarsTest, TheModeButtonCyclesTheVehiclesInTheSameLayout) {
    Cars* form = Open();
    const unsigned counter = form->variantCounter;
    // The picture sets in the order of the clicks. The showing starts at task 0, set 1, so the
    // fifth click comes round to it.
    const int sets[] = {4, 3, 2, 0, 1};
    for (int set : sets) {
        form->SpeedButtonModeClick();
        EXPECT_EQ(form->tasks[form->task].pictureSet, set);
        EXPECT_EQ(form->variantCounter, counter);
        const PuzzleTask& t = form->tasks[form->task];
        const int layout = static_cast<int>(counter % t.layouts);
        EXPECT_EQ(form->Piece(0).startX, t.pieces[0].startX[layout]);
        EXPECT_EQ(form->board.Count(), t.pieceCount);
    }
    EXPECT_EQ(form->task, 0);
}

TEST_F(CarsTest, EveryStartOfEveryLayoutIsScaledOnAWideScreen) {
    Cars* form = Open(1920, 1080);
    for (int t = 0; t < 5; ++t)
        for (int layout = 0; layout < form->tasks[t].layouts; ++layout) {
            // A layout number below the count is its own remainder, so passing it as the counter
            // selects just that layout.
            form->SetupTask(t, static_cast<unsigned>(layout));
            for (int k = 0; k < form->tasks[t].pieceCount; ++k) {
                const PuzzleTask::Piece& design = form->tasks[t].pieces[k];
                // The scales are 1920 / 800 = 2.4 and 1080 / 600 = 1.8, and fractions are cut off,
                // not rounded.
                EXPECT_EQ(form->Piece(k).startX, static_cast<int>(design.startX[layout] * 2.4));
                EXPECT_EQ(form->Piece(k).startY, static_cast<int>(design.startY[layout] * 1.8));
                EXPECT_EQ(form->Piece(k).width, static_cast<int>(design.width * 2.4));
            }
        }
    // The last task is still loaded here; its first part is 531 wide in the design, which gives
    // 1274.4 and so 1274.
    EXPECT_EQ(form->Piece(0).picture.Width(), static_cast<int>(531 * 2.4));
}

TEST_F(CarsTest, NothingIsStoredWhenNoPartWasGrabbed) {
    EnableStatistics();
    Cars* form = Open();
    form->SpeedButtonModeClick();
    form->ImagePrimaryTopMouseDown(Qt::LeftButton, 0, 1, 1);  // on no part
    form->Close();
    EXPECT_TRUE(StoredTexts().empty());
}

TEST_F(CarsTest, TheTextNamesTheVehiclesWorkedOnAndTheCompletions) {
    EnableStatistics();
    Cars* form = Open();
    PlaceAll(form);  // the plane
    form->SpeedButtonModeClick();
    form->SpeedButtonModeClick();  // the tractor
    form->DragTo(0, 100, 100);     // worked on, not finished
    form->Place(0);
    form->ResetAttempt();
    PlaceAll(form);
    form->Close();
    // The vehicle passed over between the two has no grabbed part, so it is not named. The tractor
    // counts once, for the full set after the reset.
    ASSERT_EQ(StoredTexts(), std::vector<std::string>{"Упражнения: Самолёт, Трактор\r\n"
                                                      "Количество завершенных заданий: 2"});
    EXPECT_FALSE(vox::statsPending);
}

TEST_F(CarsTest, AMissingPictureIsReportedOncePerShowingAndThePartsStillMove) {
    Cars* form = Make<Cars>();
    Run(form);
    form->InitTimerTimer();
    EXPECT_EQ(messages.Messages().size(), 1u);
    form->SpeedButtonModeClick();
    form->Place(0);
    EXPECT_TRUE(form->Piece(0).placed);
    EXPECT_EQ(messages.Messages().size(), 1u);
    Run(form);
    EXPECT_EQ(messages.Messages().size(), 2u);
}

TEST_F(CarsTest, APartIsDraggedWithATouchScreen) {
    Cars* form = Open();
    form->show();
    // The test owns the device it makes; deleting it unregisters it.
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    PuzzlePiece& wheel = form->Piece(1);
    const QPoint from(wheel.startX + 3, wheel.startY + 3);
    // The finger keeps its grip 3 pixels inside the part, so it travels the distance from start to
    // target and the part ends exactly on its place.
    const QPoint to = from + QPoint(wheel.targetX - wheel.startX, wheel.targetY - wheel.startY);
    QWidget* field = form->ImagePrimaryTop;
    // The sequence is a temporary that sends its event when destroyed, so each statement delivers
    // one step of the touch.
    QTest::touchEvent(field, screen.get()).press(0, from, field);
    QTest::touchEvent(field, screen.get()).move(0, (from + to) / 2, field);
    QTest::touchEvent(field, screen.get()).move(0, to, field);
    QTest::touchEvent(field, screen.get()).release(0, to, field);
    QCoreApplication::processEvents();
    EXPECT_TRUE(wheel.placed);
}

TEST_F(CarsTest, TheKeyboardAloneLiftsMovesAndDropsAPart) {
    Cars* form = Open();
    form->PressKey(forms::kVkReturn);
    ASSERT_EQ(form->board.dragIndex, 0);
    PuzzlePiece& body = form->Piece(0);
    EXPECT_EQ(body.curY, body.startY - 10) << "the lifted part hops up";
    form->PressKey(forms::kVkEscape);
    EXPECT_EQ(form->board.dragIndex, -1);
    EXPECT_EQ(body.curY, body.startY);
    form->PressKey(forms::kVkReturn);  // the next part: the wheel
    ASSERT_EQ(form->board.dragIndex, 1);
    // Each pair of loops steers one axis into a band of 5 pixels around the target, well inside
    // the 50 that snap.
    PuzzlePiece& wheel = form->Piece(1);
    while (wheel.curX > wheel.targetX + 5) form->PressKey(forms::kVkLeft);
    while (wheel.curX < wheel.targetX - 5) form->PressKey(forms::kVkRight);
    while (wheel.curY > wheel.targetY + 5) form->PressKey(forms::kVkUp);
    while (wheel.curY < wheel.targetY - 5) form->PressKey(forms::kVkDown);
    form->PressKey(forms::kVkReturn);
    EXPECT_TRUE(wheel.placed);
    EXPECT_TRUE(form->taskUsed[0]);
}

TEST_F(CarsTest, ThePlayButtonPlaysTheVehiclesRewardSound) {
    Cars* form = Open();
    const std::vector<int16_t> tune = {100, -200, 300, -400, 500};
    {
        std::filesystem::create_directories("SOUNDS");
        std::FILE* f = std::fopen("SOUNDS/Cars1.wav", "wb");
        unsigned char header[44] = {'R', 'I', 'F', 'F'};
        // The size of the sample data, low byte only: 5 samples of 2 bytes give 10. The other size
        // bytes stay zero, so the tune must stay below 128 samples.
        header[40] = static_cast<unsigned char>(tune.size() * 2);
        std::fwrite(header, 1, 44, f);
        std::fwrite(tune.data(), 2, tune.size(), f);
        std::fclose(f);
    }
    const std::string played = (std::filesystem::current_path() / "played.wav").string();
    // The output is chosen before OpenSound, so that the sound goes to the file read below.
    setenv("ORVENA_AUDIO", ("file:" + played).c_str(), 1);
    vox::soundReady = vox::OpenSound();
    ASSERT_TRUE(vox::soundReady);
    form->SpeedButtonModeClick();  // the motorbike
    form->PressKey(forms::kVkF8);
    // Waits at most 400 times 5 ms, two seconds, so a sound that never ends cannot hang the test.
    for (int i = 0; i < 400 && vox::IsSoundPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Closed before the read, so that the recording is complete.
    vox::CloseSound();
    vox::soundReady = false;
    setenv("ORVENA_AUDIO", "null", 1);
    // Room for more than the five samples, so extra ones would show as a difference.
    std::vector<int16_t> heard(16);
    int32_t count = 0;
    ASSERT_TRUE(vox::ReadWavFile(played, heard.data(), heard.size(), count));
    heard.resize(count);
    EXPECT_EQ(heard, tune);
}

}  // namespace
