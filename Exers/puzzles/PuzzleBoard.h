#pragma once
// The piece mechanism both picture puzzles share: the pieces of the current
// task, which one is dragged, the hit test, the drag limits, the drop
// tolerance, and drawing the pieces with their masks. UI thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "PuzzlePiece.h"

namespace forms {
class TBitmap;
}

class PuzzleBoard {
public:
    static constexpr int kPieceCount = 10;
    // A dropped piece snaps in when it lies closer than this to its place on
    // both axes (screen pixels, not scaled).
    static constexpr int kDropTolerance = 50;

    // Where baking paints a piece.
    enum class PaintAt { Current, Start };

    PuzzleBoard(double scaleX, double scaleY) : scaleX_(scaleX), scaleY_(scaleY) {}
    // The screen's factors for the drag limits.
    void SetScale(double scaleX, double scaleY) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
    }

    std::array<PuzzlePiece, kPieceCount> pieces;
    // The pieces of the current task, in part order.
    std::vector<PuzzlePiece*> activePieces;
    // Index into activePieces of the dragged piece, -1 for none.
    int dragIndex = -1;

    int Count() const { return static_cast<int>(activePieces.size()); }
    PuzzlePiece& Active(int index) { return *activePieces[index]; }
    bool Dragging() const { return dragIndex >= 0; }
    bool AllPlaced() const;

    // The loose piece whose home rectangle holds (x, y), bounds included;
    // the last in part order where they overlap. -1 for none.
    int PieceAt(int x, int y) const;
    // Remembers where piece index was taken.
    void Grab(int index, int x, int y);
    // Where the dragged piece goes for the pointer at (x, y): its home moved
    // by the pointer's way, kept 20 design pixels inside the left and top
    // edges and 20 and 50 inside the right and bottom ones.
    std::pair<int, int> DragPosition(int x, int y) const;
    // The piece lies closer than the tolerance to its place on both axes.
    static bool NearTarget(const PuzzlePiece& piece);

    // Paints onto the task background the pieces whose bit is set in
    // selection (bit i for active piece i), each with its mask.
    void Bake(forms::TBitmap& background, uint32_t selection, PaintAt at) const;
    // Moves one piece on screen: its old place restored from background, then
    // the piece drawn at (x, y), which becomes its current position.
    static void DrawPiece(forms::TBitmap& screen, forms::TBitmap& background, PuzzlePiece& piece,
                          int x, int y);
    // Selection of every active piece but index (all of them for -1).
    uint32_t AllBut(int index) const;

private:
    double scaleX_;
    double scaleY_;
};
