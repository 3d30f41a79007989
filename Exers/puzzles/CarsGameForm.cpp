/*
 * Runs a jigsaw of five vehicles, whose parts are dragged from scattered start positions to their
 * targets. The base puzzle form supplies the board and drawing; this class picks the task and
 * start layout, and reacts when a part is grabbed or dropped. A showing begins at the first task
 * with the next layout, and the mode button steps through the tasks. The index of the last grabbed
 * part links dragging to the Space key, which sends that part home.
 */
#include "CarsGameForm.h"

#include <QTimer>
#include <cstdlib>
#include <ctime>

#include "framework/SampleFilePlayer.h"
#include "host/ExerciseRegistration.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/SpeedButton.h"
#include "puzzles/CarsExercise.h"

namespace {

// The vehicles: targets and sizes of the parts, and their homes in every
// start layout (design pixels).
const PuzzleTask kCars[] = {
    {"Самолёт",
     1,
     3,
     4,
     {{
         {196, 41, 357, 204, {168, 64, 398, 53, 0}, {279, 268, 262, 287, 0}},
         {286, 180, 51, 41, {652, 78, 201, 627, 0}, {161, 100, 384, 351, 0}},
         {184, 92, 17, 112, {638, 681, 71, 689, 0}, {348, 174, 41, 69, 0}},
     }}},
    {"Мотоцикл",
     4,
     4,
     5,
     {{
         {338, 115, 178, 117, {159, 156, 52, 498, 25}, {415, 308, 329, 402, 171}},
         {458, 194, 83, 82, {611, 52, 127, 693, 639}, {182, 427, 203, 350, 281}},
         {276, 56, 272, 196, {431, 483, 324, 149, 287}, {326, 312, 320, 313, 290}},
         {247, 196, 82, 82, {65, 134, 662, 34, 43}, {171, 44, 141, 75, 362}},
     }}},
    {"Трактор",
     3,
     5,
     5,
     {{
         {251, 208, 89, 89, {107, 667, 485, 415, 679}, {98, 450, 337, 352, 373}},
         {296, 93, 152, 154, {57, 457, 50, 606, 247}, {238, 309, 153, 318, 331}},
         {446, 163, 133, 133, {456, 66, 157, 232, 620}, {315, 335, 370, 373, 146}},
         {414, 73, 128, 138, {243, 595, 330, 96, 30}, {391, 96, 377, 190, 146}},
         {285, 162, 34, 33, {619, 128, 33, 37, 192}, {157, 150, 35, 430, 191}},
     }}},
    {"Ретро",
     2,
     6,
     4,
     {{
         {426, 74, 70, 140, {706, 642, 192, 668, 0}, {352, 362, 346, 115, 0}},
         {219, 191, 89, 90, {23, 65, 615, 81, 0}, {171, 380, 406, 127, 0}},
         {212, 61, 219, 167, {440, 366, 322, 503, 0}, {329, 362, 323, 325, 0}},
         {467, 192, 89, 88, {278, 240, 28, 361, 0}, {391, 347, 376, 240, 0}},
         {421, 62, 165, 164, {78, 27, 608, 116, 0}, {342, 42, 181, 312, 0}},
         {339, 67, 90, 150, {655, 650, 95, 396, 0}, {89, 171, 170, 345, 0}},
     }}},
    {"Спортивная",
     0,
     7,
     4,
     {{
         {133, 200, 531, 120, {86, 138, 201, 165, 0}, {419, 34, 375, 407, 0}},
         {600, 298, 68, 23, {544, 48, 37, 588, 0}, {111, 86, 517, 158, 0}},
         {190, 286, 75, 75, {633, 50, 700, 478, 0}, {355, 375, 225, 113, 0}},
         {119, 259, 100, 61, {265, 602, 517, 570, 0}, {121, 410, 36, 60, 0}},
         {452, 209, 103, 99, {146, 295, 40, 98, 0}, {61, 348, 332, 80, 0}},
         {321, 208, 137, 100, {639, 418, 58, 265, 0}, {76, 394, 77, 53, 0}},
         {499, 286, 75, 75, {689, 28, 387, 24, 0}, {215, 243, 26, 386, 0}},
     }}},
};

// Indexed by task, so the order and number of entries must match kCars.
const char* const kRewards[] = {"SOUNDS\\Cars0.wav", "SOUNDS\\Cars1.wav", "SOUNDS\\Cars2.wav",
                                "SOUNDS\\Cars3.wav", "SOUNDS\\Cars4.wav"};

}  // namespace

TCarsGameForm::TCarsGameForm()
    : TPuzzleGameForm(QStringLiteral("Машины"), "TCarsGameForm",
                      {"JPG\\Games\\Cars\\Cars_%1_background.bmp",
                       "JPG\\Games\\Cars\\Cars_%1_%2.bmp", "JPG\\Games\\Cars\\Cars_%1_%2_Mask.bmp"},
                      kCars) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // A random start in 0..32767, so that the first layout differs between runs; PrepareShowing
    // counts on from here.
    variantCounter = static_cast<unsigned>(std::rand() % 32768);
}

void TCarsGameForm::PrepareShowing() {
    TPuzzleGameForm::PrepareShowing();
    board.dragIndex = -1;
    task = 0;
    // Advanced once per showing and not in ResetAttempt, so a reset or a change of task keeps the
    // same counter value.
    ++variantCounter;
    SetupTask(task, variantCounter);
    CopyBackgroundToScreen();
    forms::SetHint(SpeedButtonMode, QStringLiteral("Задание (F6)"));
    forms::SetHint(SpeedButtonPlay, QStringLiteral("Поощрение (F8)"));
    IVkSpace->move(IVkSpace->x(), ScaledY(22));
}

// Starts the current task over with the same layout counter. Clearing lastGrabbed keeps a later
// Space from moving a part that was grabbed before the reset.
void TCarsGameForm::ResetAttempt() {
    board.dragIndex = -1;
    lastGrabbed = -1;
    SetupTask(task, variantCounter);
    // The index -1 stands for no part, so none is left out and all are painted into the background
    // where they currently are.
    BakeBackground(board.AllBut(-1), PuzzleBoard::PaintAt::Current);
    CopyBackgroundToScreen();
}

void TCarsGameForm::SpeedButtonModeClick() {
    // Stopped before the switch, since a reward still playing belongs to the old task.
    vox::StopSampleFile();
    // Wraps after the last vehicle: with five tasks, 4 goes to (4 + 1) % 5 = 0.
    task = (task + 1) % static_cast<int>(tasks.size());
    ResetAttempt();
}

void TCarsGameForm::SpeedButtonPlayClick() { vox::PlaySampleFile(kRewards[task]); }

void TCarsGameForm::WriteStatistics(bool noReport) {
    vox::StopSampleFile();
    TPuzzleGameForm::WriteStatistics(noReport);
}

// Space takes back the last grabbed part, even one already on its target: it is redrawn at its
// start and no longer counts as placed. The index is then cleared, so a second Space moves nothing
// until another part is grabbed. F6 and F8 act only if the matching button is enabled in
// buttonMask. The key goes on to the base form in every case.
void TCarsGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    if (key == forms::kVkSpace && lastGrabbed >= 0) {
        PuzzlePiece& p = board.Active(lastGrabbed);
        DrawPiece(lastGrabbed, p.startX, p.startY);
        p.placed = false;
        lastGrabbed = -1;
    }
    if (key == forms::kVkF6 && (buttonMask & kBtnMode)) SpeedButtonModeClick();
    if (key == forms::kVkF8 && (buttonMask & kBtnPlay)) SpeedButtonPlayClick();
    TPuzzleGameForm::FormKeyDown(key, shift);
}

// The index is kept after the drop, which lets Space undo a finished move as well.
void TCarsGameForm::PieceGrabbed(int index) { lastGrabbed = index; }

void TCarsGameForm::PieceDropped(int index) {
    PuzzlePiece& p = board.Active(index);
    if (PuzzleBoard::NearTarget(p)) {
        // Set before AllPlaced is asked, otherwise the part that completes the vehicle would be
        // missing from the check.
        p.placed = true;
        // Drawn at the exact target, so a drop that is merely near snaps into place.
        DrawPiece(index, p.targetX, p.targetY);
        if (board.AllPlaced()) ++completedCount;
    } else {
        DrawPiece(index, p.startX, p.startY);
    }
}

ORVENA_REGISTER_EXERCISE(CarsGameForm, kCarsExercise);
