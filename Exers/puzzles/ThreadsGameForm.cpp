/*
 * Runs four picture tasks against a clock that counts tenths of a second. Control time, picture
 * and layout counter feed SetupThreads, which lays the pieces out and fixes some in place; the
 * background is then baked and copied to the screen. The first grab, or Space, starts the clock, a
 * drop either fixes a piece or sends it home, and the drop that completes the picture stops the
 * clock and compares it with the control time. The tick count does double duty: at zero a grab or
 * Space may start the clock.
 */
#include "ThreadsGameForm.h"

#include <QLabel>
#include <QTimer>
#include <cstdlib>
#include <ctime>

#include "framework/SampleFilePlayer.h"
#include "host/ExerciseRegistration.h"
#include "platform/forms/Controls.h"
#include "platform/forms/SpeedButton.h"
#include "puzzles/ThreadsExercise.h"

namespace {

// The four pictures: targets and sizes of the thread pieces, and their homes
// in every start layout (design pixels).
const PuzzleTask kPictures[] = {
    {"Барабан",
     0,
     5,
     4,
     {{
         {299, 220, 204, 95, {33, 50, 34, 50, 0}, {29, 250, 27, 250, 0}},
         {500, 204, 118, 128, {47, 659, 591, 35, 0}, {225, 349, 360, 61, 0}},
         {245, 20, 284, 156, {50, 494, 25, 23, 0}, {377, 71, 196, 377, 0}},
         {181, 71, 357, 165, {388, 252, 191, 329, 0}, {357, 373, 368, 356, 0}},
         {291, 174, 221, 169, {555, 22, 551, 552, 0}, {65, 44, 64, 66, 0}},
     }}},
    {"Грибочек",
     1,
     5,
     5,
     {{
         {284, 104, 186, 91, {82, 543, 203, 482, 64}, {184, 257, 424, 129, 431}},
         {389, 293, 133, 96, {157, 578, 93, 86, 23}, {423, 80, 141, 425, 300}},
         {330, 124, 124, 75, {119, 37, 605, 433, 535}, {30, 317, 279, 443, 436}},
         {306, 188, 119, 139, {524, 120, 26, 637, 141}, {85, 24, 292, 298, 120}},
         {181, 288, 217, 121, {554, 553, 525, 53, 520}, {249, 375, 71, 114, 143}},
     }}},
    {"Ёжик",
     2,
     5,
     4,
     {{
         {275, 253, 199, 43, {143, 573, 77, 218, 0}, {308, 75, 443, 482, 0}},
         {554, 192, 30, 30, {616, 669, 722, 33, 0}, {79, 507, 244, 191, 0}},
         {438, 179, 127, 83, {60, 56, 90, 634, 0}, {398, 172, 317, 146, 0}},
         {466, 197, 32, 27, {318, 675, 94, 134, 0}, {418, 392, 61, 508, 0}},
         {200, 47, 319, 243, {448, 39, 385, 448, 0}, {297, 297, 297, 297, 0}},
     }}},
    {"Чашечка",
     3,
     5,
     5,
     {{
         {378, 157, 92, 82, {638, 24, 597, 610, 82}, {355, 264, 451, 319, 223}},
         {207, 132, 98, 92, {37, 618, 68, 483, 593}, {291, 286, 331, 442, 397}},
         {320, 178, 78, 55, {153, 108, 31, 83, 611}, {448, 465, 212, 199, 86}},
         {253, 75, 295, 180, {300, 228, 278, 34, 169}, {360, 297, 309, 278, 322}},
         {399, 178, 49, 42, {52, 48, 705, 600, 638}, {451, 110, 108, 59, 177}},
     }}},
};

// Piece k (1..4) is loose from this control time on; piece 0 always is.
constexpr int kLooseFrom[] = {0, 4, 7, 10, 13};

}  // namespace

TThreadsGameForm::TThreadsGameForm()
    : TPuzzleGameForm(
          QStringLiteral("Цветные ниточки"), "TThreadsGameForm",
          {"JPG\\Games\\Threads\\Threads_%1_background.bmp",
           "JPG\\Games\\Threads\\Threads_%1_%2.bmp", "JPG\\Games\\Threads\\Threads_%1_%2_Mask.bmp"},
          kPictures) {
    Timer1 = MakeTimer("Timer1", 100, [this] { Timer1Timer(); });
    Timer2 = MakeTimer("Timer2", 500, [this] { Timer2Timer(); });
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // PrepareShowing and the mode button advance this counter; the random start varies the layout
    // a first showing gets.
    variantCounter = static_cast<unsigned>(std::rand() % 32768);
}

void TThreadsGameForm::PrepareShowing() {
    TPuzzleGameForm::PrepareShowing();
    board.dragIndex = -1;
    task = 1;
    // Set before SetupThreads, which reads it to decide the loose pieces.
    controlTime = 3;
    ++variantCounter;
    SetupThreads();
    BakeBackground(board.AllBut(-1), PuzzleBoard::PaintAt::Start);
    CopyBackgroundToScreen();
    elapsedTicks = 0;
    forms::SetHint(SpeedButtonMode, QStringLiteral("Задание (F6)"));
}

void TThreadsGameForm::StartShowing() {
    TPuzzleGameForm::StartShowing();
    // The base has just turned the timers on; the clock must wait at zero for the first grab or
    // Space.
    Timer1->stop();
}

void TThreadsGameForm::SetupThreads() {
    Timer1->stop();
    // A blink of the last picture would paint over the new one.
    Timer2->stop();
    elapsedTicks = 0;
    LabelTrainingTime->setText(QStringLiteral("0.0"));
    SetupTask(task, variantCounter);
    for (int k = 1; k < board.Count(); ++k) {
        PuzzlePiece& p = board.Active(k);
        // At control time 3 only piece 0 stays loose; at 7 pieces 0, 1 and 2 do; from 13 on all
        // five.
        if (controlTime >= kLooseFrom[k]) continue;
        // The home moves too, because baking at PaintAt::Start draws a piece at its home.
        p.startX = p.curX = p.targetX;
        p.startY = p.curY = p.targetY;
        p.placed = true;
    }
}

// The counter is left alone, so a repeat shows the same layout.
void TThreadsGameForm::LayOutAgain() {
    SetupThreads();
    BakeBackground(board.AllBut(-1), PuzzleBoard::PaintAt::Start);
    CopyBackgroundToScreen();
}

void TThreadsGameForm::ResetAttempt() {
    board.dragIndex = -1;
    LayOutAgain();
}

void TThreadsGameForm::SpeedButtonModeClick() {
    // From the mushroom the order is 2, 3, 0, and the wrap to 0 advances the layout counter.
    if (++task >= static_cast<int>(tasks.size())) {
        task = 0;
        ++variantCounter;  // a new layout after each round of the pictures
    }
    ResetAttempt();
}

void TThreadsGameForm::SpeedButtonControlTimePlusClick() {
    TGameForm::SpeedButtonControlTimePlusClick();
    LayOutAgain();
}

void TThreadsGameForm::SpeedButtonControlTimeMinusClick() {
    TGameForm::SpeedButtonControlTimeMinusClick();
    LayOutAgain();
}

void TThreadsGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    if (key == forms::kVkSpace) {
        // A running clock is paused and a clock still at zero starts. One that stopped after a
        // tick or more is not resumed: the attempt begins anew.
        if (Timer1->isActive())
            Timer1->stop();
        else if (elapsedTicks == 0)
            Timer1->start();
        else
            LayOutAgain();
        return;
    }
    if (key == forms::kVkF6 && (buttonMask & kBtnMode)) SpeedButtonModeClick();
    if (key == forms::kVkF3 && (buttonMask & kBtnControlTime)) {
        // As the button does: the loose pieces follow the new control time.
        SpeedButtonControlTimePlusClick();
        // Zeroed so that the base call below does not act on F3 a second time.
        key = 0;
    }
    TPuzzleGameForm::FormKeyDown(key, shift);
}

void TThreadsGameForm::FormClose(forms::TCloseAction& action) {
    Timer1->stop();
    Timer2->stop();
    TPuzzleGameForm::FormClose(action);
}

void TThreadsGameForm::Timer1Timer() {
    ++elapsedTicks;
    LabelTrainingTime->setText(QString::asprintf("%1.1f", elapsedTicks * 0.1));
}

void TThreadsGameForm::Timer2Timer() {
    // The picture vanishes and comes back three times.
    BakeBackground(blinkStep % 2 ? board.AllBut(-1) : 0, PuzzleBoard::PaintAt::Start);
    CopyBackgroundToScreen();
    // Steps 0, 2 and 4 bake no piece, steps 1, 3 and 5 all of them. The sixth tick stops the
    // timer, so the whole picture is what stays.
    if (++blinkStep > 5) Timer2->stop();
}

void TThreadsGameForm::PieceGrabbed(int) {
    // Only from zero: a clock paused by Space after a tick stays paused when a piece is taken.
    if (elapsedTicks == 0) Timer1->start();
}

void TThreadsGameForm::PieceDropped(int index) {
    PuzzlePiece& p = board.Active(index);
    if (PuzzleBoard::NearTarget(p)) {
        p.placed = true;
        // The home becomes the target, so the one draw at the end puts a hit in place and a miss
        // back home.
        p.startX = p.targetX;
        p.startY = p.targetY;
        if (board.AllPlaced()) {
            Timer1->stop();
            // Whole seconds are compared: with a limit of 3, 29 ticks give 2 and earn the reward,
            // 30 ticks give 3 and do not.
            if (elapsedTicks / 10 < controlTime) {
                if (task == 0) {
                    vox::PlaySampleFile("SOUNDS\\Drums.wav");
                } else {
                    blinkStep = 0;
                    Timer2->start();
                }
                ++completedCount;
            }
        }
    }
    DrawPiece(index, p.startX, p.startY);
}

ORVENA_REGISTER_EXERCISE(ThreadsGameForm, kThreadsExercise);
