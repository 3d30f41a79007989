/*
 * Checks drawing on bitmaps by reading pixels back: copy modes, stretching, restoring from a
 * background, change reports, transparency, shapes, text and BMP files. Small pictures come from
 * Filled, Noise and WithBlock, are drawn through a TCanvas and are compared with values worked out
 * by hand or by formula. Where a canvas is drawn on repeatedly, the same drawing is also made on a
 * fresh copy of the target, and both must end up equal. A canvas keeps its copy mode, brush and
 * pen between calls, so the order of setters and draws matters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Canvas.h"
#include "platform/system/MessageService.h"

namespace forms {
namespace {

// The low byte is red and the high one blue: 0x336699 has red 0x99, green 0x66 and blue 0x33.
constexpr TColor kBackground = 0x336699;
constexpr TColor kFigure = 0x2040C0;

// The fill covers the whole bitmap, so the result doesn't depend on what a new TBitmap holds.
TBitmap Filled(int width, int height, TColor color) {
    TBitmap bitmap(width, height);
    bitmap.Canvas().SetBrushColor(color);
    bitmap.Canvas().FillRect(Bounds(0, 0, width, height));
    return bitmap;
}

// Half-open like the Rect(2, 3, 6, 7) filled in the test below: columns 2 to 5 and rows 3 to 6.
bool InFigure(int x, int y) { return x >= 2 && x < 6 && y >= 3 && y < 7; }

TEST(CanvasCopyModes, MaskThenFigureDrawsFigureOverBackground) {
    TBitmap background = Filled(8, 8, kBackground);
    TBitmap mask = Filled(8, 8, kClBlack);
    TBitmap figure = Filled(8, 8, kClWhite);
    mask.Canvas().SetBrushColor(kClWhite);
    mask.Canvas().FillRect(Rect(2, 3, 6, 7));
    figure.Canvas().SetBrushColor(kFigure);
    figure.Canvas().FillRect(Rect(2, 3, 6, 7));

    // The mask has to go first. Inside the figure, OR with white gives 0xFFFFFF and AND then
    // leaves 0x2040C0; outside, OR with black and AND with white keep 0x336699. In the other order
    // the white of the mask would cover the figure.
    TCanvas& canvas = background.Canvas();
    canvas.SetCopyMode(TCopyMode::SrcPaint);
    canvas.CopyRect(Bounds(0, 0, 8, 8), mask.Canvas(), Bounds(0, 0, 8, 8));
    canvas.SetCopyMode(TCopyMode::SrcAnd);
    canvas.CopyRect(Bounds(0, 0, 8, 8), figure.Canvas(), Bounds(0, 0, 8, 8));

    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(background.Pixel(x, y), InFigure(x, y) ? kFigure : kBackground)
                << x << "," << y;
}

// The source lands on pixels 1 and 2 each way. OR gives 0x0F0F0F | 0xF000F0 = 0xFF0FFF there, and
// AND with the same source then brings it to 0xF000F0. Pixel (0, 0) lies outside the draw and
// keeps its colour.
TEST(CanvasCopyModes, DrawUsesCopyModeForOpaqueBitmaps) {
    TBitmap target = Filled(4, 4, 0x0F0F0F);
    const TBitmap source = Filled(2, 2, 0xF000F0);
    target.Canvas().SetCopyMode(TCopyMode::SrcPaint);
    target.Canvas().Draw(1, 1, source);
    EXPECT_EQ(target.Pixel(1, 1), 0xFF0FFFu);
    EXPECT_EQ(target.Pixel(0, 0), 0x0F0F0Fu);
    target.Canvas().SetCopyMode(TCopyMode::SrcAnd);
    target.Canvas().Draw(1, 1, source);
    EXPECT_EQ(target.Pixel(2, 2), 0xF000F0u & 0xFF0FFFu);
}

// A 2x2 picture of four colours stretched twice as large lands quadrant by quadrant.
TEST(CanvasStretch, StretchDrawRepeatsPixels) {
    TBitmap source(2, 2);
    const TColor colours[2][2] = {{0x0000FF, 0x00FF00}, {0xFF0000, 0x00FFFF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) source.Canvas().SetPixel(x, y, colours[y][x]);
    TBitmap target = Filled(6, 6, kClBlack);
    target.Canvas().StretchDraw(Bounds(1, 1, 4, 4), source);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // The destination covers 1 to 4 in both directions. Columns 1 and 2 give (x - 1) / 2 =
            // 0 and columns 3 and 4 give 1, so each source pixel fills a 2x2 block inside a black
            // border.
            const bool inside = x >= 1 && x < 5 && y >= 1 && y < 5;
            const TColor expected = inside ? colours[(y - 1) / 2][(x - 1) / 2] : kClBlack;
            ASSERT_EQ(target.Pixel(x, y), expected) << x << "," << y;
        }
}

TEST(CanvasStretch, CopyRectShrinksAndClipsAtTheEdges) {
    TBitmap source = Filled(4, 4, kClWhite);
    source.Canvas().SetBrushColor(kClRed);
    source.Canvas().FillRect(Rect(0, 0, 2, 4));  // left half red
    TBitmap target = Filled(4, 2, kClBlack);
    // Shrunk to 2x1 with its left column outside the target.
    target.Canvas().CopyRect(Rect(-1, 0, 1, 1), source.Canvas(), Bounds(0, 0, 4, 4));
    // Target column 0 is the second of the two shrunk columns and reads source column (0 + 1) * 4
    // / 2 = 2, which is white. Red here would mean that clipping cut the destination without
    // moving the start of the source along.
    EXPECT_EQ(target.Pixel(0, 0), kClWhite);
    EXPECT_EQ(target.Pixel(1, 0), kClBlack);
    EXPECT_EQ(target.Pixel(0, 1), kClBlack);
}

TEST(CanvasCopyModes, UnscaledDrawsAreClippedAtBothEdges) {
    TBitmap strip(3, 1);
    const TColor colours[] = {kClRed, kClLime, kClBlue};
    for (int x = 0; x < 3; ++x) strip.Canvas().SetPixel(x, 0, colours[x]);
    struct Case {
        int at;
        std::vector<TColor> expected;
    };
    // At -1 red is cut off and lime comes first; at 2 blue falls off the right edge; at -3 the
    // strip lies wholly outside and the target stays black.
    for (const Case& c : {Case{-1, {kClLime, kClBlue, kClBlack, kClBlack}},
                          Case{2, {kClBlack, kClBlack, kClRed, kClLime}},
                          Case{-3, {kClBlack, kClBlack, kClBlack, kClBlack}}}) {
        TBitmap target = Filled(4, 1, kClBlack);
        target.Canvas().Draw(c.at, 0, strip);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.Pixel(x, 0), c.expected[x]) << "at " << c.at << ", pixel " << x;
    }
}

// A picture with a different colour in nearly every pixel.
TBitmap Noise(int width, int height, unsigned seed) {
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A linear congruential step: unsigned overflow wraps by definition, so one seed gives
            // the same picture in every run. The shift drops the low bits, which repeat in short
            // cycles, and leaves 24 bits of colour from a 32-bit seed.
            seed = seed * 1103515245u + 12345u;
            bitmap.Canvas().SetPixel(x, y, seed >> 8);
        }
    return bitmap;
}

// The next frame of an animation: the last one with a block of it changed.
TBitmap WithBlock(const TBitmap& frame, TRect block, TColor color) {
    // Drawing into a new bitmap leaves the given frame as it was, so tests can go back to it
    // later.
    TBitmap next(frame.Width(), frame.Height());
    next.Canvas().Draw(0, 0, frame);
    next.Canvas().SetBrushColor(color);
    next.Canvas().FillRect(block);
    return next;
}

// A target of a size and where a picture is stretched onto it.
struct StretchCase {
    const char* name;
    int width, height;
    // May start at negative coordinates or reach past the target; what falls outside is clipped.
    TRect dest;
};

// Frames stretched one after another (the canvas redraws only what differs
// from the last) look as if each were stretched onto the picture anew.
TEST(CanvasStretch, FramesInTurnLookAsIfEachWereStretchedAnew) {
    // In the strip case the target is 20 rows high and shows destination rows 51 to 70 only. The
    // changed row 20 of the third frame falls on destination rows 48 and 49, so there the third
    // frame must leave the target unchanged.
    const StretchCase cases[] = {
        {"enlarged", 97, 71, Bounds(0, 0, 97, 71)},
        {"shrunk", 23, 17, Bounds(0, 0, 23, 17)},
        {"same size", 40, 30, Bounds(0, 0, 40, 30)},
        {"partly outside", 50, 40, Bounds(-7, -5, 60, 50)},
        {"strip below the picture area", 97, 20, Bounds(0, -51, 97, 71)},
    };
    const TBitmap first = Noise(40, 30, 7);
    const TBitmap second = WithBlock(first, Rect(10, 5, 18, 12), 0x123456);
    const TBitmap third = WithBlock(second, Rect(0, 20, 40, 21), 0x654321);
    // Differs from the first frame only in column 39, the last one, where a comparison that stops
    // a pixel early would miss the change.
    const TBitmap lastColumn = WithBlock(first, Rect(39, 0, 40, 30), 0xABCDEF);
    for (const StretchCase& c : cases) {
        TBitmap target = Filled(c.width, c.height, kClBlack);
        // Both stretches start from equal pixels, so the copy into anew has to come before the
        // target is stretched. Comparing whole images also covers the pixels outside c.dest.
        const auto drawn = [&](const TBitmap& frame, const char* step) {
            TBitmap anew(c.width, c.height);  // what the target held, without its history
            anew.Canvas().Draw(0, 0, target);
            anew.Canvas().StretchDraw(c.dest, frame);
            target.Canvas().StretchDraw(c.dest, frame);
            EXPECT_EQ(target.Image(), anew.Image()) << c.name << ", " << step;
        };
        drawn(first, "first");
        drawn(second, "a block changed");
        drawn(third, "a row changed");
        drawn(third, "the same again");
        drawn(first, "back to the first");
        drawn(lastColumn, "the last column changed");
        // Half of the target no longer shows the last frame, though the frame itself is the same.
        // Skipping the redraw because lastColumn was drawn before would leave the red in place.
        target.Canvas().SetBrushColor(kClRed);
        target.Canvas().FillRect(Bounds(0, 0, c.width / 2, c.height));
        drawn(lastColumn, "after other drawing on the target");
        drawn(second, "after that");
        // A sprite over part of the picture, then the next frame.
        TBitmap sprite = Filled(9, 7, kClYellow);
        // This sprite is opaque, as SetTransparent isn't called. The white corner pixel is a
        // second, separate change, so redrawing around the sprite alone isn't enough where the
        // corner lies in the picture.
        target.Canvas().Draw(c.width / 3, c.height / 3, sprite);
        target.Canvas().SetPixel(c.width - 1, c.height - 1, kClWhite);
        drawn(third, "after a sprite");
        target.Canvas().Draw(c.width / 2, 1, sprite);
        drawn(third, "the same frame after a sprite");
    }
}

// Unscaled masks, figures and sprites of any width, drawn at any offset,
// combine each pixel with what is under it, the row's last pixels included.
TEST(CanvasCopyModes, EveryPixelOfADrawCombinesWithWhatIsUnderIt) {
    struct Case {
        const char* name;
        TCopyMode mode;
        bool transparent;
    };
    const Case cases[] = {
        {"copy", TCopyMode::SrcCopy, false},
        {"mask (or)", TCopyMode::SrcPaint, false},
        {"figure (and)", TCopyMode::SrcAnd, false},
        {"sprite", TCopyMode::SrcCopy, true},
    };
    // The target is 20 by 6 and the pictures are 3 rows high, drawn at row 2, so untouched rows
    // remain above and below. A width of 17 at offset 6 runs past the right edge, and a width of 1
    // at -2 draws nothing.
    const TBitmap under = Noise(20, 6, 3);
    for (const Case& c : cases)
        for (const int width : {1, 3, 4, 5, 8, 11, 17})
            for (const int at : {-2, 0, 1, 6}) {
                TBitmap picture = Noise(width, 3, static_cast<unsigned>(width));
                if (c.transparent) {
                    // Every third pixel shows the bottom-left colour, which is left out.
                    const TColor key = picture.Pixel(0, 2);
                    // Row 1 gets the key at columns 0, 3, 6 and so on, so skipped and drawn pixels
                    // alternate within one row.
                    for (int x = 0; x < width; x += 3) picture.Canvas().SetPixel(x, 1, key);
                    picture.SetTransparent(true);
                }
                TBitmap target(under.Width(), under.Height());
                target.Canvas().Draw(0, 0, under);
                // Set only after the background is in place: the draw above relies on the plain
                // copy a new canvas starts with.
                target.Canvas().SetCopyMode(c.mode);
                target.Canvas().Draw(at, 2, picture);
                for (int y = 0; y < target.Height(); ++y)
                    for (int x = 0; x < target.Width(); ++x) {
                        const TColor was = under.Pixel(x, y);
                        TColor expected = was;
                        // Turns a target pixel into a picture pixel: with the picture at -2,
                        // target column 0 shows picture column 2.
                        const int px = x - at, py = y - 2;
                        if (px >= 0 && px < width && py >= 0 && py < 3) {
                            const TColor drawn = picture.Pixel(px, py);
                            if (c.transparent)
                                expected = drawn == picture.Pixel(0, 2) ? was : drawn;
                            else if (c.mode == TCopyMode::SrcPaint)
                                expected = was | drawn;
                            else if (c.mode == TCopyMode::SrcAnd)
                                expected = was & drawn;
                            else
                                expected = drawn;
                        }
                        ASSERT_EQ(target.Pixel(x, y), expected)
                            << c.name << ", width " << width << " at " << at << ": " << x << ","
                            << y;
                    }
            }
}

// Each pixel of a stretch shows the source pixel it falls on, at the scales a
// design picture meets on real screens (runs of one to five pixels), for a
// first stretch and for the next frame redrawn only where it changed.
TEST(CanvasStretch, EveryPixelShowsTheSourcePixelItFallsOn) {
    // The sizes follow from 40 source columns: 1024 / 800 = 1.28 gives 51.2, cut to 51, and 3840 /
    // 800 = 4.8 gives 192, where a column fills four or five pixels. Each destination covers its
    // whole target; a new case must do so too, or the formula below would read outside the frame.
    const StretchCase cases[] = {
        {"1024 from 800", 51, 38, Bounds(0, 0, 51, 38)},
        {"1920 from 800", 96, 50, Bounds(0, 0, 96, 50)},
        {"2560 from 800", 128, 96, Bounds(0, 0, 128, 96)},
        {"four times", 160, 120, Bounds(0, 0, 160, 120)},
        {"3840 from 800 (runs of five)", 192, 144, Bounds(0, 0, 192, 144)},
        {"shrunk", 23, 17, Bounds(0, 0, 23, 17)},
        {"enlarged, cut at both sides", 90, 60, Bounds(-13, -4, 110, 70)},
        {"strip below the picture area", 96, 12, Bounds(0, -38, 96, 50)},
    };
    const TBitmap first = Noise(40, 30, 11);
    const TBitmap next = WithBlock(first, Rect(17, 3, 23, 29), 0x0F1E2D);  // columns 17..22
    for (const StretchCase& c : cases) {
        TBitmap target = Filled(c.width, c.height, kClBlack);
        // Both frames go onto the same target, so the second may be drawn as a change to the
        // first.
        for (const TBitmap* frame : {&first, &next}) {
            target.Canvas().StretchDraw(c.dest, *frame);
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    // Integer division picks the source column. At width 51, x = 1 gives 40 / 51 =
                    // 0 and x = 2 gives 80 / 51 = 1, so column 0 fills two pixels and column 1
                    // only one.
                    const int sx = (x - c.dest.Left) * frame->Width() / c.dest.Width();
                    const int sy = (y - c.dest.Top) * frame->Height() / c.dest.Height();
                    ASSERT_EQ(target.Pixel(x, y), frame->Pixel(sx, sy))
                        << c.name << (frame == &first ? ", first" : ", next") << " at " << x << ","
                        << y;
                }
        }
    }
}

// Parts of an unchanged background copied back again and again (erasing what
// moves) look as if each were copied onto the picture anew, whatever was drawn
// on the picture or on the background in between.
TEST(CanvasRestore, CopiesBackFromTheBackgroundLookAsIfEachWereCopiedAnew) {
    constexpr int kWidth = 60, kHeight = 45;
    TBitmap background = Noise(kWidth, kHeight, 11);
    TBitmap sprite = Filled(7, 5, kClYellow);
    sprite.SetTransparent(true);
    // The rest of the sprite has the yellow of its bottom-left pixel and is left out, so drawing
    // it changes a single pixel: at (9, 20) that is target pixel (12, 22).
    sprite.Canvas().SetPixel(3, 2, kClWhite);
    TBitmap other = Noise(8, 6, 5);
    struct Step {
        const char* name;
        // A plain function pointer, so the steps can't capture anything and get the bitmaps as
        // arguments.
        void (*draw)(TBitmap& target, TBitmap& background, const TBitmap& sprite, TBitmap& other);
    };
    // The steps build on each other: what one leaves outside the areas copied back, and any change
    // to the background, is still there for the next.
    const Step steps[] = {
        {"nothing drawn", [](TBitmap&, TBitmap&, const TBitmap&, TBitmap&) {}},
        {"a rectangle filled",
         [](TBitmap& t, TBitmap&, const TBitmap&, TBitmap&) {
             t.Canvas().SetBrushColor(kClRed);
             t.Canvas().FillRect(Rect(10, 8, 16, 30));
         }},
        {"one pixel", [](TBitmap& t, TBitmap&, const TBitmap&,
                         TBitmap&) { t.Canvas().SetPixel(12, 40, kClWhite); }},
        {"a sprite",
         [](TBitmap& t, TBitmap&, const TBitmap& s, TBitmap&) { t.Canvas().Draw(9, 20, s); }},
        {"a line and text",
         [](TBitmap& t, TBitmap&, const TBitmap&, TBitmap&) {
             t.Canvas().SetPenColor(kClBlue);
             t.Canvas().MoveTo(0, 44);
             t.Canvas().LineTo(59, 2);
             t.Canvas().TextOut(30, 30, QStringLiteral("Ш"));
         }},
        {"another picture copied over",
         [](TBitmap& t, TBitmap&, const TBitmap&, TBitmap& o) {
             t.Canvas().CopyRect(Bounds(40, 10, 8, 6), o.Canvas(), Bounds(0, 0, 8, 6));
         }},
        {"a mask and figure",
         [](TBitmap& t, TBitmap&, const TBitmap&, TBitmap& o) {
             t.Canvas().SetCopyMode(TCopyMode::SrcAnd);
             t.Canvas().Draw(11, 33, o);
             t.Canvas().SetCopyMode(TCopyMode::SrcPaint);
             t.Canvas().Draw(11, 33, o);
             // Back to plain copying, because the mode stays with the target's canvas. Otherwise
             // copyBack would OR the background into the target while the fresh bitmap copies it.
             t.Canvas().SetCopyMode(TCopyMode::SrcCopy);
         }},
        {"the background drawn on",
         [](TBitmap&, TBitmap& b, const TBitmap&, TBitmap&) {
             // Here the target is left alone and its source changes instead. The copy must bring
             // the lime and the white pixel over, even though nothing was drawn on the target
             // since the last one.
             b.Canvas().SetBrushColor(kClLime);
             b.Canvas().FillRect(Rect(12, 10, 50, 12));
             b.Canvas().SetPixel(13, 43, kClWhite);
         }},
        {"the background stretched anew",
         [](TBitmap&, TBitmap& b, const TBitmap&, TBitmap& o) {
             b.Canvas().StretchDraw(Bounds(0, 0, 30, 20), o);
         }},
        {"the background replaced",
         [](TBitmap&, TBitmap& b, const TBitmap&, TBitmap&) { b = Noise(kWidth, kHeight, 12); }},
    };
    struct Case {
        const char* name;
        std::vector<TRect> areas;  // copied back in turn before every step
    };
    // The column and the lane overlap in columns 10 to 19, rows 28 to 33, so the second copy finds
    // part of its area already restored. The area partly outside starts at column -5 and ends 9
    // rows below the picture.
    const Case cases[] = {
        {"a column", {Rect(8, 6, 20, kHeight)}},
        {"a column and a lane", {Rect(8, 6, 20, kHeight), Rect(10, 28, kWidth, 34)}},
        {"the whole picture", {Bounds(0, 0, kWidth, kHeight)}},
        {"partly outside", {Rect(-5, 30, 15, kHeight + 9)}},
        {"more areas than are kept",
         {Rect(0, 0, 12, 12), Rect(12, 0, 24, 12), Rect(24, 0, 36, 12), Rect(36, 0, 48, 12),
          Rect(8, 6, 20, kHeight), Rect(0, 25, kWidth, 45)}},
    };
    for (const Case& c : cases) {
        TBitmap target = Filled(kWidth, kHeight, kClBlack);
        // The steps draw on this copy and replace it, so each case starts again from the same
        // background.
        TBitmap back = background;
        const auto copyBack = [&](const char* step, int round) {
            // Areas are checked one at a time, so a failure shows up at the copy that caused it
            // and not after the last one.
            for (const TRect& area : c.areas) {
                TBitmap anew(kWidth, kHeight);  // what the target held, without its history
                anew.Canvas().Draw(0, 0, target);
                anew.Canvas().CopyRect(area, back.Canvas(), area);
                target.Canvas().CopyRect(area, back.Canvas(), area);
                ASSERT_EQ(target.Image(), anew.Image())
                    << c.name << ", after " << step << ", round " << round;
            }
        };
        // The second round runs the early steps against the background that the last step of the
        // first round put in place.
        for (int round = 0; round < 2; ++round)
            for (const Step& step : steps) {
                step.draw(target, back, sprite, other);
                copyBack(step.name, round);
            }
    }
}

// What a copy reports as changed, so that the screen repaints those parts only.
TEST(CanvasChanges, ReportThePartsThatChanged) {
    TBitmap target = Filled(200, 80, kClBlack);
    std::vector<QRegion> reported;
    // Set after the fill, so the list starts without a report of it.
    target.SetOnChange([&](const QRegion& changed) { reported.push_back(changed); });
    const TBitmap first = Noise(200, 40, 3);  // stretched to twice its height
    const TBitmap second = WithBlock(first, Rect(10, 10, 15, 12), kClWhite);
    // Two spots of the same rows, far apart: a few lights of a castle.
    const TBitmap spots =
        WithBlock(WithBlock(second, Rect(2, 2, 4, 4), kClRed), Rect(150, 2, 153, 4), kClRed);
    TCanvas& canvas = target.Canvas();
    // Gives the reports of one drawing alone. Comparing the whole list checks the number of calls
    // as well as their regions: one drawing must report once or not at all.
    const auto report = [&](auto draw) {
        reported.clear();
        draw();
        return reported;
    };
    using Regions = std::vector<QRegion>;
    // The target is still black, so the first picture counts as changed everywhere.
    EXPECT_EQ(report([&] { canvas.StretchDraw(Bounds(0, 0, 200, 80), first); }),
              Regions{QRegion(0, 0, 200, 80)});
    EXPECT_TRUE(report([&] { canvas.StretchDraw(Bounds(0, 0, 200, 80), first); }).empty())
        << "the same picture again changes nothing";
    // Only the height doubles: the block at rows 10 and 11 lands on rows 20 to 23, while its
    // columns 10 to 14 stay, hence (10, 20, 5, 4).
    EXPECT_EQ(report([&] { canvas.StretchDraw(Bounds(0, 0, 200, 80), second); }),
              Regions{QRegion(10, 20, 5, 4)});
    EXPECT_EQ(report([&] { canvas.StretchDraw(Bounds(0, 0, 200, 80), spots); }),
              Regions{QRegion(2, 4, 2, 4) + QRegion(150, 4, 3, 4)})
        << "the two spots, not the box around them";
    // The same pixels copied from elsewhere change nothing either.
    TBitmap copy(200, 80);
    copy.Canvas().Draw(0, 0, target);
    // copy is a different bitmap with equal pixels, so only comparing the pixels can show that
    // nothing changes.
    EXPECT_TRUE(report([&] {
                    canvas.CopyRect(Bounds(0, 0, 200, 80), copy.Canvas(), Bounds(0, 0, 200, 80));
                }).empty());
    // Copied back over the spots: only they change.
    TBitmap before = Filled(200, 80, kClBlack);
    before.Canvas().StretchDraw(Bounds(0, 0, 200, 80), second);
    // The target shows spots and before holds second, which differ in the two red blocks alone.
    // The region is therefore the same as when the spots appeared.
    EXPECT_EQ(report([&] {
                  canvas.CopyRect(Bounds(0, 0, 200, 80), before.Canvas(), Bounds(0, 0, 200, 80));
              }),
              Regions{QRegion(2, 4, 2, 4) + QRegion(150, 4, 3, 4)});
    canvas.SetBrushColor(kClRed);
    EXPECT_EQ(report([&] { canvas.FillRect(Rect(5, 6, 9, 10)); }), Regions{QRegion(5, 6, 4, 4)});
    TBitmap sprite = Filled(6, 6, kClWhite);
    sprite.SetTransparent(true);
    // Every pixel of this sprite has the transparent colour, so none is drawn, yet the covered box
    // is expected, clipped from 6 columns to the 4 left before the edge at 200. A transparent draw
    // thus reports its area, not the pixels that differ.
    EXPECT_EQ(report([&] { canvas.Draw(196, 2, sprite); }), Regions{QRegion(196, 2, 4, 6)});
}

TEST(CanvasStretch, CopyFromItselfReadsTheOldPixels) {
    TBitmap bitmap = Filled(4, 1, kClBlack);
    bitmap.Canvas().SetPixel(0, 0, kClRed);
    // Source columns 0 to 2 go to columns 1 to 3, so red, black, black, black becomes red, red,
    // black, black. Copying in place from left to right would read the red just written and carry
    // it on to column 2.
    bitmap.Canvas().CopyRect(Bounds(1, 0, 3, 1), bitmap.Canvas(), Bounds(0, 0, 3, 1));
    EXPECT_EQ(bitmap.Pixel(1, 0), kClRed);
    EXPECT_EQ(bitmap.Pixel(2, 0), kClBlack);
}

TEST(CanvasTransparency, TransparentBitmapSkipsItsBottomLeftColour) {
    TBitmap sprite = Filled(3, 3, kClWhite);
    sprite.Canvas().SetPixel(1, 1, kFigure);
    // The bottom-left pixel (0, 2) is white, which makes all the white transparent and leaves only
    // the centre to be drawn.
    sprite.SetTransparent(true);
    TBitmap target = Filled(3, 3, kBackground);
    target.Canvas().Draw(0, 0, sprite);
    EXPECT_EQ(target.Pixel(1, 1), kFigure);
    EXPECT_EQ(target.Pixel(0, 0), kBackground);
    EXPECT_EQ(target.Pixel(2, 2), kBackground);
}

TEST(CanvasShapes, RectanglesEndBeforeRightAndBottom) {
    TBitmap bitmap = Filled(6, 6, kClWhite);
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetPenColor(kClRed);
    canvas.SetBrushColor(kClBlue);
    // The pen draws the border on rows and columns 1 and 4, and the brush fills 2 and 3; 5 stays
    // white.
    canvas.Rectangle(1, 1, 5, 5);
    EXPECT_EQ(bitmap.Pixel(1, 1), kClRed);
    EXPECT_EQ(bitmap.Pixel(4, 4), kClRed);
    EXPECT_EQ(bitmap.Pixel(2, 2), kClBlue);
    EXPECT_EQ(bitmap.Pixel(5, 5), kClWhite);
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, 5);
    // Read in the middle of the line, so the test leaves open whether LineTo paints its end point.
    EXPECT_EQ(bitmap.Pixel(0, 3), kClRed);
}

TEST(CanvasText, TextOutPaintsWithinItsExtent) {
    TBitmap bitmap = Filled(200, 40, kClWhite);
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetBrushClear(true);
    canvas.SetFontColor(kClBlack);
    const QSize extent = canvas.TextExtent("Жук");
    // Stops the test here, as an extent without width would leave the bounds check below with
    // nothing to allow.
    ASSERT_GT(extent.width(), 0);
    EXPECT_GT(canvas.TextWidth("Жук жук"), extent.width());
    canvas.TextOut(10, 5, "Жук");
    int dark = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (bitmap.Pixel(x, y) != kClWhite) {
                // Anything that isn't pure white counts as text, the grey edges of smoothed
                // letters included.
                ++dark;
                EXPECT_TRUE(x >= 10 && x < 10 + extent.width() && y >= 5 &&
                            y < 5 + extent.height());
            }
    // Without this the test would pass if no text were painted at all.
    EXPECT_GT(dark, 0);
}

// A BMP of one colour written into the folder; its path.
QString SavedBmp(const QTemporaryDir& dir, const char* name, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    // ASSERT_TRUE returns without a value, which a function returning QString can't do; with
    // EXPECT_TRUE a failed save is recorded and the path still goes back to the caller.
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
}

TEST(BitmapFiles, LoadsABmpAndKeepsThePictureWhenAFileIsMissing) {
    QTemporaryDir dir;
    const QString path = SavedBmp(dir, "Pic.bmp", {3, 2}, QColor(10, 20, 30));

    TBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile(path.toStdString()));
    EXPECT_EQ(bitmap.Width(), 3);
    // Red 10 is 0x0A in the low byte, green 20 is 0x14 and blue 30 is 0x1E in the high byte.
    EXPECT_EQ(bitmap.Pixel(2, 1), 0x1E140Au);  // blue-green-red order
    EXPECT_FALSE(bitmap.LoadFromFile(dir.filePath("missing.bmp").toStdString()));
    EXPECT_EQ(bitmap.Width(), 3);
}

TEST(BitmapFiles, ABmpCutShortIsUnreadableAndReportedAsAMissingOneIs) {
    QTemporaryDir dir;
    const QString whole = SavedBmp(dir, "Whole.bmp", {40, 30}, QColor(200, 120, 40));
    QFile source(whole);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();

    // Has a size unlike the file's 40 by 30, so the width tells whether a failed load touched the
    // picture.
    TBitmap bitmap = Filled(2, 2, kClRed);
    platform::MessageRecorder messages;
    for (const qsizetype kept :
         {bytes.size() / 2, qsizetype{100}, qsizetype{54}, bytes.size() - 1, qsizetype{20}}) {
        const QString cut = dir.filePath(QString("Cut%1.bmp").arg(kept));
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.left(kept));
        // Closing writes out what QFile has buffered, so the load below sees all the bytes kept.
        file.close();
        EXPECT_FALSE(bitmap.LoadFromFileOrReport(cut.toStdString())) << kept;
        EXPECT_EQ(bitmap.Width(), 2) << kept;
    }
    EXPECT_FALSE(bitmap.LoadFromFileOrReport(dir.filePath("Missing.bmp").toStdString()));
    // Five shortened files and one missing file, each reported once.
    ASSERT_EQ(messages.Messages().size(), 6u);
    // rfind with position 0 can match only at the start, so this compares the opening words and
    // leaves the rest of the text open.
    for (const auto& message : messages.Messages())
        EXPECT_EQ(message.text.rfind("Не удаётся открыть файл \"", 0), 0u) << message.text;
    // The uncut file loads, so the failures above come from the missing bytes and not from the
    // format.
    EXPECT_TRUE(bitmap.LoadFromFile(whole.toStdString()));
}

TEST(BitmapFiles, ResizeStretchesTheContent) {
    TBitmap bitmap = Filled(2, 1, kClWhite);
    bitmap.Canvas().SetPixel(0, 0, kClRed);
    bitmap.Resize(4, 2);
    EXPECT_EQ(bitmap.Width(), 4);
    // Each source pixel becomes a 2x2 block: columns 0 and 1 are red, 2 and 3 white. Row 1 repeats
    // the only source row.
    EXPECT_EQ(bitmap.Pixel(1, 1), kClRed);
    EXPECT_EQ(bitmap.Pixel(2, 1), kClWhite);
}

}  // namespace
}  // namespace forms
