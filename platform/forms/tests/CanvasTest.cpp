#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Canvas.h"
#include "platform/system/MessageService.h"

namespace forms {
namespace {

constexpr TColor kBackground = 0x336699;
constexpr TColor kFigure = 0x2040C0;

TBitmap Filled(int width, int height, TColor color) {
    TBitmap bitmap(width, height);
    bitmap.Canvas().SetBrushColor(color);
    bitmap.Canvas().FillRect(Bounds(0, 0, width, height));
    return bitmap;
}

bool InFigure(int x, int y) { return x >= 2 && x < 6 && y >= 3 && y < 7; }

TEST(CanvasCopyModes, MaskThenFigureDrawsFigureOverBackground) {
    TBitmap background = Filled(8, 8, kBackground);
    TBitmap mask = Filled(8, 8, kClBlack);
    TBitmap figure = Filled(8, 8, kClWhite);
    mask.Canvas().SetBrushColor(kClWhite);
    mask.Canvas().FillRect(Rect(2, 3, 6, 7));
    figure.Canvas().SetBrushColor(kFigure);
    figure.Canvas().FillRect(Rect(2, 3, 6, 7));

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
    for (const Case& c : {Case{-1, {kClLime, kClBlue, kClBlack, kClBlack}},
                          Case{2, {kClBlack, kClBlack, kClRed, kClLime}},
                          Case{-3, {kClBlack, kClBlack, kClBlack, kClBlack}}}) {
        TBitmap target = Filled(4, 1, kClBlack);
        target.Canvas().Draw(c.at, 0, strip);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.Pixel(x, 0), c.expected[x]) << "at " << c.at << ", pixel " << x;
    }
}

TEST(CanvasStretch, CopyFromItselfReadsTheOldPixels) {
    TBitmap bitmap = Filled(4, 1, kClBlack);
    bitmap.Canvas().SetPixel(0, 0, kClRed);
    bitmap.Canvas().CopyRect(Bounds(1, 0, 3, 1), bitmap.Canvas(), Bounds(0, 0, 3, 1));
    EXPECT_EQ(bitmap.Pixel(1, 0), kClRed);
    EXPECT_EQ(bitmap.Pixel(2, 0), kClBlack);
}

TEST(CanvasTransparency, TransparentBitmapSkipsItsBottomLeftColour) {
    TBitmap sprite = Filled(3, 3, kClWhite);
    sprite.Canvas().SetPixel(1, 1, kFigure);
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
    canvas.Rectangle(1, 1, 5, 5);
    EXPECT_EQ(bitmap.Pixel(1, 1), kClRed);
    EXPECT_EQ(bitmap.Pixel(4, 4), kClRed);
    EXPECT_EQ(bitmap.Pixel(2, 2), kClBlue);
    EXPECT_EQ(bitmap.Pixel(5, 5), kClWhite);
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, 5);
    EXPECT_EQ(bitmap.Pixel(0, 3), kClRed);
}

TEST(CanvasText, TextOutPaintsWithinItsExtent) {
    TBitmap bitmap = Filled(200, 40, kClWhite);
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetBrushClear(true);
    canvas.SetFontColor(kClBlack);
    const QSize extent = canvas.TextExtent("Жук");
    ASSERT_GT(extent.width(), 0);
    EXPECT_GT(canvas.TextWidth("Жук жук"), extent.width());
    canvas.TextOut(10, 5, "Жук");
    int dark = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (bitmap.Pixel(x, y) != kClWhite) {
                ++dark;
                EXPECT_TRUE(x >= 10 && x < 10 + extent.width() && y >= 5 &&
                            y < 5 + extent.height());
            }
    EXPECT_GT(dark, 0);
}

// A BMP of one colour written into the folder; its path.
QString SavedBmp(const QTemporaryDir& dir, const char* name, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
}

TEST(BitmapFiles, LoadsABmpAndKeepsThePictureWhenAFileIsMissing) {
    QTemporaryDir dir;
    const QString path = SavedBmp(dir, "Pic.bmp", {3, 2}, QColor(10, 20, 30));

    TBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile(path.toStdString()));
    EXPECT_EQ(bitmap.Width(), 3);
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

    TBitmap bitmap = Filled(2, 2, kClRed);
    platform::MessageRecorder messages;
    for (const qsizetype kept :
         {bytes.size() / 2, qsizetype{100}, qsizetype{54}, bytes.size() - 1, qsizetype{20}}) {
        const QString cut = dir.filePath(QString("Cut%1.bmp").arg(kept));
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.left(kept));
        file.close();
        EXPECT_FALSE(bitmap.LoadFromFileOrReport(cut.toStdString())) << kept;
        EXPECT_EQ(bitmap.Width(), 2) << kept;
    }
    EXPECT_FALSE(bitmap.LoadFromFileOrReport(dir.filePath("Missing.bmp").toStdString()));
    ASSERT_EQ(messages.Messages().size(), 6u);
    for (const auto& message : messages.Messages())
        EXPECT_EQ(message.text.rfind("Не удаётся открыть файл \"", 0), 0u) << message.text;
    EXPECT_TRUE(bitmap.LoadFromFile(whole.toStdString()));
}

TEST(BitmapFiles, ResizeStretchesTheContent) {
    TBitmap bitmap = Filled(2, 1, kClWhite);
    bitmap.Canvas().SetPixel(0, 0, kClRed);
    bitmap.Resize(4, 2);
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Pixel(1, 1), kClRed);
    EXPECT_EQ(bitmap.Pixel(2, 1), kClWhite);
}

}  // namespace
}  // namespace forms
