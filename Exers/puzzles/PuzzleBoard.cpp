/*
 * Holds the geometry and painting of a drag. A piece is found by its home rectangle, its position
 * follows from home plus pointer travel, and DrawPiece erases the old place by copying from the
 * background. That only works if the background holds the resting pieces and not the moving one,
 * so a caller bakes AllBut(index) after a grab and before the first move.
 */
#include "PuzzleBoard.h"

#include <algorithm>

#include "framework/ExerciseSprites.h"
#include "platform/forms/Canvas.h"

namespace {

// The play field, in design pixels: pieces stay this far inside its edges.
constexpr double kFieldLeft = 20;
constexpr double kFieldTop = 20;
constexpr double kFieldRight = 780;
constexpr double kFieldBottom = 550;

}  // namespace

bool PuzzleBoard::AllPlaced() const {
    // An empty list also gives true.
    return std::all_of(activePieces.begin(), activePieces.end(),
                       [](const PuzzlePiece* p) { return p->placed; });
}

int PuzzleBoard::PieceAt(int x, int y) const {
    int found = -1;
    for (int i = 0; i < Count(); ++i) {
        const PuzzlePiece& p = *activePieces[i];
        if (p.placed) continue;
        // The search runs on after a hit because Bake paints in the same order: where pieces
        // overlap, the last one lies on top.
        if (p.startX <= x && x <= p.startX + p.width && p.startY <= y && y <= p.startY + p.height)
            found = i;
    }
    return found;
}

void PuzzleBoard::Grab(int index, int x, int y) {
    dragIndex = index;
    PuzzlePiece& p = Active(index);
    p.grabX = x;
    p.grabY = y;
}

std::pair<int, int> PuzzleBoard::DragPosition(int x, int y) const {
    const PuzzlePiece& p = *activePieces[dragIndex];
    // Travel is measured from the grab point and added to the home, not to the current position,
    // so rounding cannot add up. Home 100, grabbed at 130, pointer at 150: the piece goes to 120.
    // A piece must be in hand, since dragIndex is used unchecked.
    double nx = p.startX + x - p.grabX;
    double ny = p.startY + y - p.grabY;
    if (nx <= kFieldLeft * scaleX_) nx = static_cast<int>(kFieldLeft * scaleX_);
    if (ny <= kFieldTop * scaleY_) ny = static_cast<int>(kFieldTop * scaleY_);
    // The coordinate is the left edge, so the width comes off the limit: at scale 1 a piece 100
    // wide stops at 680.
    if (nx >= kFieldRight * scaleX_ - p.width)
        nx = static_cast<int>(kFieldRight * scaleX_ - p.width);
    if (ny >= kFieldBottom * scaleY_ - p.height)
        ny = static_cast<int>(kFieldBottom * scaleY_ - p.height);
    return {static_cast<int>(nx), static_cast<int>(ny)};
}

bool PuzzleBoard::NearTarget(const PuzzlePiece& p) {
    // The bounds are strict: 49 pixels off is near, 50 is not.
    return p.targetX - kDropTolerance < p.curX && p.curX < p.targetX + kDropTolerance &&
           p.targetY - kDropTolerance < p.curY && p.curY < p.targetY + kDropTolerance;
}

uint32_t PuzzleBoard::AllBut(int index) const {
    // Seven pieces give 127; leaving out index 2 clears bit 4 and gives 123. The count must stay
    // below 32 for the shift.
    const uint32_t all = (1u << Count()) - 1;
    return index < 0 ? all : all & ~(1u << index);
}

void PuzzleBoard::Bake(forms::TBitmap& background, uint32_t selection, PaintAt at) const {
    for (int i = 0; i < Count(); ++i) {
        if (!(selection & (1u << i))) continue;
        const PuzzlePiece& p = *activePieces[i];
        const bool atStart = at == PaintAt::Start;
        vox::DrawSprite(background.Canvas(), atStart ? p.startX : p.curX,
                        atStart ? p.startY : p.curY, p.mask, p.picture);
    }
    background.Changed();
}

void PuzzleBoard::DrawPiece(forms::TBitmap& screen, forms::TBitmap& background, PuzzlePiece& p,
                            int x, int y) {
    forms::TCanvas& canvas = screen.Canvas();
    const forms::TCopyMode previous = canvas.CopyMode();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    // The old rectangle is taken before curX and curY change, and erased before the piece is
    // drawn, because the old and new places overlap on short moves.
    const forms::TRect old = p.CurrentRect();
    canvas.CopyRect(old, background.Canvas(), old);
    canvas.SetCopyMode(previous);
    vox::DrawSprite(canvas, x, y, p.mask, p.picture);
    p.curX = x;
    p.curY = y;
}
