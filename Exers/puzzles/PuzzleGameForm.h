#pragma once
// Common ground of the two picture puzzles ("Машины", "Цветные ниточки"): the
// tasks' geometry, setting a task up, baking the background with the pieces
// that lie still, grabbing, dragging and dropping with the mouse, a touch
// screen or the keyboard, and the small statistics text of the tasks worked
// on. Each puzzle adds its own rules for a grab, a drop, Space and the mode
// button. They take no voice measures. UI thread only.
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "PuzzleBoard.h"
#include "framework/AnimatedGameForm.h"

// One task of a puzzle: its picture set and the place and size of every
// piece, with a home position per start layout, all in design pixels.
struct PuzzleTask {
    static constexpr int kMaxPieces = 7;
    static constexpr int kMaxLayouts = 5;
    struct Piece {
        int targetX, targetY, width, height;
        std::array<int, kMaxLayouts> startX;
        std::array<int, kMaxLayouts> startY;
    };
    const char* name;  // the statistics word
    int pictureSet;    // the number in the file names
    int pieceCount;
    int layouts;  // 4 or 5: the layout is the variant counter modulo this
    std::array<Piece, kMaxPieces> pieces;
};

class TPuzzleGameForm : public TAnimatedGameForm {
public:
    QTimer* InitTimer;

    void FormKeyDown(int& key, forms::TShiftState shift) override;
    void ImagePrimaryTopMouseDown(Qt::MouseButton button, forms::TShiftState shift, int x,
                                  int y) override;
    void ImagePrimaryTopMouseMove(forms::TShiftState shift, int x, int y) override;
    void ImagePrimaryTopMouseUp(Qt::MouseButton button, forms::TShiftState shift, int x,
                                int y) override;
    // Draws every piece at its home once the window shows.
    void InitTimerTimer();
    // Nothing moves by itself in a puzzle.
    void GameTimerTimer() override {}

    // The tasks worked on and how many were completed; nothing when no piece
    // was grabbed.
    std::optional<QString> OwnStatisticsText() const override;
    void ResetExerStat() override;
    void ChangeControlSlice(bool state) override;

protected:
    // Where a task's pictures are: %1 is the picture set, %2 the part.
    struct PicturePaths {
        const char* background;
        const char* part;
        const char* mask;
    };
    // formClass as the animated base takes it; the first task's background
    // is the picture every showing starts from.
    TPuzzleGameForm(const QString& caption, const char* formClass, PicturePaths paths,
                    std::span<const PuzzleTask> tasks);

    // The start tables scaled to the screen; the board's drag limits.
    void PrepareFirstShowing() override;
    // Pictures are tried (and a missing one reported) anew each showing.
    void PrepareShowing() override;
    // The timers on; a puzzle does not measure.
    void StartShowing() override;

    // The pieces of task laid out in the layout the counter picks, loose at
    // their homes.
    void SetupTask(int taskIndex, unsigned counter);
    // The task background with the selected pieces painted in.
    void BakeBackground(uint32_t selection, PuzzleBoard::PaintAt at);
    // Moves active piece index to (x, y) on the picture area.
    void DrawPiece(int index, int x, int y);
    // Loads a bitmap and stretches it by the screen's factors.
    bool LoadScaledPicture(forms::TBitmap& bitmap, const std::string& path);

    // The puzzle's own part of a grab and a drop of active piece index.
    virtual void PieceGrabbed(int index) = 0;
    virtual void PieceDropped(int index) = 0;
    // Bake selection when a piece is lifted off the background.
    virtual PuzzleBoard::PaintAt BakePosition() const = 0;

    std::span<const PuzzleTask> tasks;
    int task = 0;
    unsigned variantCounter = 0;
    PuzzleBoard board{1.0, 1.0};
    std::vector<bool> taskUsed;
    int completedCount = 0;

private:
    void Grab(int index, int x, int y);
    void MoveDragged(int x, int y);
    void Drop();
    // Keyboard play: Enter lifts the next loose piece or drops the lifted
    // one, the arrows move it, Esc puts it back home.
    bool KeyboardPlay(int key);

    PicturePaths paths_;
    forms::TBitmap taskBackground_;  // the task's background as loaded
    std::vector<std::array<std::array<int, 2>, PuzzleTask::kMaxLayouts>> scaledStarts_;
    bool pictureMissing_ = false;  // reported once per showing
    int keyboardPiece_ = -1;       // the last piece Enter lifted
    int pointerX_ = 0;             // where the keyboard's pointer is
    int pointerY_ = 0;
};
