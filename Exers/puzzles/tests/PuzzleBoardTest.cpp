// The piece mechanism both puzzles share: hit test, drag limits, drop
// tolerance and drawing with masks.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/forms/Canvas.h"
#include "puzzles/PuzzleBoard.h"

namespace {

forms::TBitmap Filled(int w, int h, QRgb colour) {
    forms::TBitmap b(w, h);
    b.Image().fill(colour);
    return b;
}

// A board with pieces of w x h at the given homes and targets.
struct Board {
    explicit Board(double sx = 1.0, double sy = 1.0) : board(sx, sy) {}
    PuzzlePiece& Add(int x, int y, int w, int h, int tx = 400, int ty = 300) {
        // Count() is read before the push, so the piece takes the next slot and its pointer enters
        // the list at the same index, the one PieceAt returns and Grab takes. The list points into
        // this board's own pieces, so a Board is used where it was made and not copied.
        PuzzlePiece& p = board.pieces[board.Count()];
        p.startX = p.curX = x;
        p.startY = p.curY = y;
        p.targetX = tx;
        p.targetY = ty;
        p.width = w;
        p.height = h;
        board.activePieces.push_back(&p);
        return p;
    }
    PuzzleBoard board;
};

TEST(PuzzleBoardTest, HitTestTakesTheLastLoosePieceUnderThePointerBoundsIncluded) {
    Board b;
    b.Add(100, 100, 50, 40);
    b.Add(130, 120, 50, 40);  // overlaps the first
    // Added last and lying over the first piece, it would win the hit at (100, 100) if the search
    // did not pass over placed pieces.
    PuzzlePiece& placed = b.Add(100, 100, 60, 60);
    placed.placed = true;  // on its place: never grabbed
    struct Case {
        int x, y, piece;
    };
    // The second piece spans x 130..180 and y 120..160 with both ends included, so (180, 160) hits
    // and (181, 160) misses. (150, 140) is the far corner of the first piece but also inside the
    // second, and the later one wins. At (155, 100) only the placed piece lies under the pointer,
    // hence -1.
    for (const Case& c :
         {Case{100, 100, 0}, Case{150, 140, 1}, Case{140, 130, 1}, Case{110, 110, 0},
          Case{180, 160, 1}, Case{181, 160, -1}, Case{99, 100, -1}, Case{155, 100, -1}}) {
        EXPECT_EQ(b.board.PieceAt(c.x, c.y), c.piece) << c.x << "," << c.y;
    }
}

TEST(PuzzleBoardTest, DragStopsShortOfTheFieldEdges) {
    struct Case {
        double sx, sy;
        int pointerX, pointerY;  // grabbed at the piece's home (300, 200)
        int x, y;
    };
    // The field edges scale with the window but the piece's 100 x 60 does not: at 2.4 x 1.8 the
    // limits are 780 * 2.4 - 100 = 1772 and 550 * 1.8 - 60 = 930.
    const Case cases[] = {
        {1.0, 1.0, 350, 260, 350, 260},      // inside: follows the pointer
        {1.0, 1.0, 0, 0, 20, 20},            // left and top: 20 in
        {1.0, 1.0, 1000, 1000, 680, 490},    // right 780 - 100, bottom 550 - 60
        {1.28, 1.28, -50, -50, 25, 25},      // trunc(20 * 1.28)
        {1.28, 1.28, 2000, 2000, 898, 644},  // trunc(780 * 1.28 - 100), trunc(550 * 1.28 - 60)
        {2.4, 1.8, 2000, 2000, 1772, 930},   // 1920x1080
    };
    for (const Case& c : cases) {
        Board b(c.sx, c.sy);
        b.Add(300, 200, 100, 60);
        // Grabbing at the exact corner makes the offset inside the piece zero, so the pointer
        // itself is the wanted top left corner.
        b.board.Grab(0, 300, 200);
        const auto [x, y] = b.board.DragPosition(c.pointerX, c.pointerY);
        EXPECT_EQ(x, c.x) << c.sx << " " << c.pointerX;
        EXPECT_EQ(y, c.y) << c.sy << " " << c.pointerY;
    }
}

TEST(PuzzleBoardTest, APieceSnapsInCloserThanFiftyPixelsOnBothAxes) {
    struct Case {
        int dx, dy;
        bool snaps;
    };
    // The limit is strict and holds for each axis on its own: 49 and 49 snap, while 49 and 50 do
    // not.
    for (const Case& c :
         {Case{0, 0, true}, Case{49, 49, true}, Case{-49, -49, true}, Case{50, 0, false},
          Case{0, 50, false}, Case{-50, 10, false}, Case{10, -50, false}, Case{49, 50, false}}) {
        PuzzlePiece p;
        p.targetX = 300;
        p.targetY = 200;
        p.curX = 300 + c.dx;
        p.curY = 200 + c.dy;
        EXPECT_EQ(PuzzleBoard::NearTarget(p), c.snaps) << c.dx << "," << c.dy;
    }
}

TEST(PuzzleBoardTest, PiecesAreDrawnThroughTheirMasksAndMovedOverTheBackground) {
    const QRgb ground = qRgb(10, 120, 200);
    forms::TBitmap background = Filled(200, 100, ground);
    Board b;
    PuzzlePiece& p = b.Add(20, 20, 10, 10);
    // Left half of the piece is the part (red), right half its white surround.
    p.picture = Filled(10, 10, qRgb(255, 255, 255));
    // Black in the mask keeps the ground and white lets the picture through; the loop turns
    // columns 0..4 white, which are x 20..24 on the board.
    p.mask = Filled(10, 10, qRgb(0, 0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) {
            p.picture.Image().setPixel(x, y, qRgb(220, 30, 30));
            p.mask.Image().setPixel(x, y, qRgb(255, 255, 255));
        }
    // No piece has the index -1, so nothing is left out.
    b.board.Bake(background, b.board.AllBut(-1), PuzzleBoard::PaintAt::Current);
    EXPECT_EQ(background.Image().pixel(22, 22), qRgb(220, 30, 30));
    EXPECT_EQ(background.Image().pixel(27, 22), ground) << "the surround leaves the ground";

    // The screen starts with the piece painted at (20, 20), while the clean copy holds bare
    // ground; DrawPiece needs the latter to restore the old place.
    forms::TBitmap screen = background;
    forms::TBitmap clean = Filled(200, 100, ground);
    PuzzleBoard::DrawPiece(screen, clean, p, 100, 50);
    EXPECT_EQ(screen.Image().pixel(22, 22), ground) << "its old place is restored";
    EXPECT_EQ(screen.Image().pixel(102, 52), qRgb(220, 30, 30));
    EXPECT_EQ(p.curX, 100);
    EXPECT_EQ(p.curY, 50);

    forms::TBitmap none = Filled(200, 100, ground);
    // DrawPiece has moved the piece to (100, 50), so that is where it would show if index 0 were
    // not left out.
    b.board.Bake(none, b.board.AllBut(0), PuzzleBoard::PaintAt::Current);
    EXPECT_EQ(none.Image().pixel(102, 52), ground) << "a piece left out is not painted";
}

}  // namespace
