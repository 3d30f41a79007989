/*
 * Carries a picture puzzle from task set-up through dragging to its statistics, while derived
 * classes decide what a grab or a drop means. PrepareFirstShowing scales the start table that
 * SetupTask reads, so it has to run first; the one-shot InitTimer then draws the loose pieces.
 * Mouse and keyboard both go through Grab, MoveDragged and Drop, and share board.dragIndex as the
 * sign that a piece is in hand. Grab repaints the background without the lifted piece, which lets
 * each move restore just the spot the piece leaves.
 */
#include "PuzzleGameForm.h"

#include <QStringList>
#include <QTimer>

#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"

namespace {

// How far one arrow key moves a lifted piece, design pixels.
constexpr int kKeyStep = 10;

}  // namespace

namespace {

// Needs at least one task. It takes the span as a parameter because it runs for the base
// constructor's arguments, before the member tasks is initialised.
std::string FirstBackground(const char* pattern, std::span<const PuzzleTask> tasks) {
    return QString::fromLatin1(pattern).arg(tasks[0].pictureSet).toStdString();
}

}  // namespace

TPuzzleGameForm::TPuzzleGameForm(const QString& caption, const char* formClass, PicturePaths paths,
                                 std::span<const PuzzleTask> puzzleTasks)
    : TAnimatedGameForm(caption, 10, formClass,
                        FirstBackground(paths.background, puzzleTasks).c_str(), 50),
      tasks(puzzleTasks),
      taskUsed(puzzleTasks.size(), false),
      paths_(paths) {
    InitTimer = MakeTimer("InitTimer", 50, [this] { InitTimerTimer(); });
    // One flat table with seven slots per task: piece 3 of task 2 is at 2 * 7 + 3 = 17. Slots a
    // task does not fill stay unused.
    scaledStarts_.resize(tasks.size() * PuzzleTask::kMaxPieces);
}

void TPuzzleGameForm::PrepareShowing() {
    pictureMissing_ = PictureMissing();  // the background's message was shown
    // With -1 the first Enter starts its search at piece 0.
    keyboardPiece_ = -1;
}

void TPuzzleGameForm::StartShowing() {
    GameTimer->start();
    InitTimer->start();
}

void TPuzzleGameForm::PrepareFirstShowing() {
    board.SetScale(scaleX, scaleY);
    // Casting drops the fraction: 33 at a factor of 1.5 becomes 49. SetupTask casts targets and
    // sizes the same way.
    for (std::size_t t = 0; t < tasks.size(); ++t)
        for (int k = 0; k < tasks[t].pieceCount; ++k)
            for (int l = 0; l < tasks[t].layouts; ++l) {
                const PuzzleTask::Piece& piece = tasks[t].pieces[k];
                scaledStarts_[t * PuzzleTask::kMaxPieces + k][l] = {
                    static_cast<int>(piece.startX[l] * scaleX),
                    static_cast<int>(piece.startY[l] * scaleY)};
            }
}

bool TPuzzleGameForm::LoadScaledPicture(forms::TBitmap& bitmap, const std::string& path) {
    // One message per showing; the window goes on without the picture.
    const bool read =
        pictureMissing_ ? bitmap.LoadFromFile(path) : bitmap.LoadFromFileOrReport(path);
    if (!read) {
        pictureMissing_ = true;
        // These bitmaps are reused from task to task, so a failed load must also remove the
        // previous task's picture.
        bitmap.SetSize(0, 0);
        return false;
    }
    bitmap.Resize(static_cast<int>(bitmap.Width() * scaleX),
                  static_cast<int>(bitmap.Height() * scaleY));
    return true;
}

void TPuzzleGameForm::SetupTask(int taskIndex, unsigned counter) {
    const PuzzleTask& t = tasks[taskIndex];
    // The list is emptied before the background is baked, so no piece of the previous task can be
    // painted into the new one.
    board.activePieces.clear();
    const QString set = QString::number(t.pictureSet);
    if (LoadScaledPicture(taskBackground_,
                          QString::fromLatin1(paths_.background).arg(set).toStdString()))
        BakeBackground(0, PuzzleBoard::PaintAt::Current);
    // Counter 7 with five layouts picks layout 2. Unsigned arithmetic keeps the index valid even
    // after the counter wraps.
    const int layout = static_cast<int>(counter % static_cast<unsigned>(t.layouts));
    for (int k = 0; k < t.pieceCount; ++k) {
        const PuzzleTask::Piece& design = t.pieces[k];
        // The pieces live in the board's fixed array, so the pointers put into activePieces stay
        // valid while the slots are refilled for another task.
        PuzzlePiece& p = board.pieces[k];
        const auto& start = scaledStarts_[taskIndex * PuzzleTask::kMaxPieces + k][layout];
        p.startX = start[0];
        p.startY = start[1];
        p.targetX = static_cast<int>(design.targetX * scaleX);
        p.targetY = static_cast<int>(design.targetY * scaleY);
        p.width = static_cast<int>(design.width * scaleX);
        p.height = static_cast<int>(design.height * scaleY);
        LoadScaledPicture(p.picture,
                          QString::fromLatin1(paths_.part).arg(set).arg(k).toStdString());
        LoadScaledPicture(p.mask, QString::fromLatin1(paths_.mask).arg(set).arg(k).toStdString());
        board.activePieces.push_back(&p);
    }
    // Runs over all slots, not just those of this task, so no placed flag or grab point survives
    // from a task with more pieces.
    for (PuzzlePiece& p : board.pieces) {
        p.grabX = p.grabY = 0;
        p.curX = p.startX;
        p.curY = p.startY;
        p.placed = false;
    }
}

void TPuzzleGameForm::BakeBackground(uint32_t selection, PuzzleBoard::PaintAt at) {
    forms::TBitmap& background = ImageBackGround->Picture();
    // An image without a bitmap gets one of the control's size, as there would be nothing to paint
    // on.
    if (background.Empty()) background.SetSize(ImageBackGround->width(), ImageBackGround->height());
    forms::TCanvas& canvas = background.Canvas();
    // The bare task picture is copied over the whole area first. This wipes pieces baked earlier;
    // otherwise a piece now left out of the selection would remain visible at its old place.
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    if (!taskBackground_.Empty())
        canvas.StretchDraw(forms::Bounds(0, 0, background.Width(), background.Height()),
                           taskBackground_);
    board.Bake(background, selection, at);
}

void TPuzzleGameForm::DrawPiece(int index, int x, int y) {
    PuzzleBoard::DrawPiece(ImagePrimaryTop->Picture(), ImageBackGround->Picture(),
                           board.Active(index), x, y);
    ImagePrimaryTop->update();
}

void TPuzzleGameForm::InitTimerTimer() {
    // Stopping first makes the repeating timer fire once per start.
    InitTimer->stop();
    for (int i = 0; i < board.Count(); ++i) {
        PuzzlePiece& p = board.Active(i);
        // DrawPiece restores the place given by the current position, so that is set to the home
        // before drawing.
        p.curX = p.startX;
        p.curY = p.startY;
        DrawPiece(i, p.startX, p.startY);
    }
}

// --- Grab, drag, drop ---

void TPuzzleGameForm::Grab(int index, int x, int y) {
    board.Grab(index, x, y);
    // The background has to be rebuilt before the first move, or DrawPiece would restore an image
    // of the lifted piece behind it. The derived class chooses whether the resting pieces are
    // painted at their homes or where they are now. Its PieceGrabbed hook comes last and finds the
    // drag fully set up.
    BakeBackground(board.AllBut(index), BakePosition());
    // A grab alone marks the task as worked on; completing it is counted separately.
    taskUsed[task] = true;
    PieceGrabbed(index);
}

void TPuzzleGameForm::MoveDragged(int x, int y) {
    const auto [nx, ny] = board.DragPosition(x, y);
    DrawPiece(board.dragIndex, nx, ny);
}

void TPuzzleGameForm::Drop() {
    // The hook runs while dragIndex still names the piece; only afterwards is the hand empty.
    PieceDropped(board.dragIndex);
    board.dragIndex = -1;
}

void TPuzzleGameForm::ImagePrimaryTopMouseDown(Qt::MouseButton button, forms::TShiftState shift,
                                               int x, int y) {
    // A press while a piece is in hand, such as a second mouse button, does not take another one.
    if (!board.Dragging()) {
        const int index = board.PieceAt(x, y);
        if (index >= 0) Grab(index, x, y);
    }
    TGameForm::ImagePrimaryTopMouseDown(button, shift, x, y);
}

void TPuzzleGameForm::ImagePrimaryTopMouseMove(forms::TShiftState shift, int x, int y) {
    if (board.Dragging()) MoveDragged(x, y);
    TGameForm::ImagePrimaryTopMouseMove(shift, x, y);
}

void TPuzzleGameForm::ImagePrimaryTopMouseUp(Qt::MouseButton button, forms::TShiftState shift,
                                             int x, int y) {
    if (board.Dragging()) Drop();
    TGameForm::ImagePrimaryTopMouseUp(button, shift, x, y);
}

// --- Keys ---

bool TPuzzleGameForm::KeyboardPlay(int key) {
    // The step is scaled like the pieces: a factor of 1.25 gives 12 pixels.
    const int step = static_cast<int>(kKeyStep * scaleX);
    if (!board.Dragging()) {
        if (key != forms::kVkReturn) return false;
        // The next loose piece after the one lifted last.
        for (int n = 1; n <= board.Count(); ++n) {
            // With four pieces and piece 2 lifted last, the order is 3, 0, 1, 2, so the same piece
            // comes up again only if no other is loose. With no pieces the loop body never runs,
            // which also avoids a modulo by zero.
            const int i = (keyboardPiece_ + n) % board.Count();
            PuzzlePiece& p = board.Active(i);
            if (p.placed) continue;
            keyboardPiece_ = i;
            // The keyboard imitates a pointer resting on the middle of the piece. Grab stores that
            // point, so the arrows use the same position formula and field limits as the mouse.
            pointerX_ = p.startX + p.width / 2;
            pointerY_ = p.startY + p.height / 2;
            Grab(i, pointerX_, pointerY_);
            pointerY_ -= step;  // it hops up a little: this one is lifted
            MoveDragged(pointerX_, pointerY_);
            return true;
        }
        return false;
    }
    switch (key) {
        case forms::kVkLeft:
            pointerX_ -= step;
            break;
        case forms::kVkRight:
            pointerX_ += step;
            break;
        case forms::kVkUp:
            pointerY_ -= step;
            break;
        case forms::kVkDown:
            pointerY_ += step;
            break;
        case forms::kVkReturn:
            Drop();
            return true;
        case forms::kVkEscape: {
            PuzzlePiece& p = board.Active(board.dragIndex);
            // With the pointer back at the grab point the travel is zero, so DragPosition returns
            // the home, within the field limits. The drop then goes through the usual hook.
            pointerX_ = p.grabX;
            pointerY_ = p.grabY;
            MoveDragged(pointerX_, pointerY_);
            Drop();  // at home: it stays loose
            return true;
        }
        default:
            return false;
    }
    MoveDragged(pointerX_, pointerY_);
    return true;
}

void TPuzzleGameForm::FormKeyDown(int& key, forms::TShiftState shift) {
    // A key used for play stops here. Esc with a piece in hand therefore only puts it back, while
    // without one it goes on to the base form.
    if (KeyboardPlay(key)) return;
    TGameForm::FormKeyDown(key, shift);
}

// --- Statistics ---

void TPuzzleGameForm::ResetExerStat() {
    std::fill(taskUsed.begin(), taskUsed.end(), false);
    completedCount = 0;
}

// Both directions of the switch do the same, so the new state is ignored.
void TPuzzleGameForm::ChangeControlSlice(bool) { ResetAttempt(); }

std::optional<QString> TPuzzleGameForm::OwnStatisticsText() const {
    QStringList used;
    for (std::size_t t = 0; t < tasks.size(); ++t)
        if (taskUsed[t]) used << QString::fromUtf8(tasks[t].name);
    // This is a present but empty text, which a caller can tell apart from nullopt.
    if (used.isEmpty()) return QString();
    return QStringLiteral("Упражнения: ") + used.join(QStringLiteral(", ")) +
           QStringLiteral("\r\nКоличество завершенных заданий: ") + QString::number(completedCount);
}
