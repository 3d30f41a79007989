// Picture sets kept at their files' size: drawn stretched they put on the
// canvas what the same pictures made screen-sized first put there, and a
// missing file ends the set with one message.
#include <QImage>
#include <filesystem>

#include "framework/ExerciseSprites.h"
#include "framework/StretchedPictureSet.h"
#include "platform/forms/Bitmap.h"
#include "platform/forms/Canvas.h"
#include "support/ExerciseFixture.h"

namespace {

class StretchedPictureSetTest : public ExerciseFixture {
protected:
    // Frame n of the set, colour(x, y) at every pixel.
    template <class Colour>
    static void SaveFrame(int n, QSize size, Colour colour) {
        std::filesystem::create_directories("JPG/Games/Set");
        QImage image(size, QImage::Format_RGB888);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, colour(x, y));
        ASSERT_TRUE(image.save(QString("JPG/Games/Set/Frame_%1.bmp").arg(n), "BMP"));
    }
    // Frame n: every pixel a colour of its own, so any misplaced one shows.
    static void MakeFrame(int n, QSize size) {
        SaveFrame(n, size, [n](int x, int y) { return qRgb(n * 40, x * 9, y * 13); });
    }
    // Frame n of a set whose frames share a picture and differ in a spot
    // each: a square of its own colour at a place of its own.
    static void MakeSpottedFrame(int n, QSize size) {
        SaveFrame(n, size, [n](int x, int y) {
            const bool spot = y >= 2 * n && y < 2 * n + 4 && x >= 3 * n && x < 3 * n + 5;
            return spot ? qRgb(250, n * 40, 0) : qRgb(x * 9, y * 13, 90);
        });
    }
    // What picture n of the set put on the canvas, made screen-sized first.
    static forms::TBitmap Expected(int n, QSize drawn, QPoint at) {
        forms::TBitmap file;
        EXPECT_TRUE(
            file.LoadFromFile(vox::NumberedPicture("JPG\\Games\\Set\\Frame_%1.bmp", n + 1)));
        forms::TBitmap screenSized(drawn.width(), drawn.height());
        screenSized.Canvas().StretchDraw(forms::Bounds(0, 0, drawn.width(), drawn.height()), file);
        forms::TBitmap expected = Canvas();
        expected.Canvas().Draw(at.x(), at.y(), screenSized);
        return expected;
    }
    static forms::TBitmap Canvas() {
        forms::TBitmap canvas(200, 150);
        canvas.Canvas().SetBrushColor(forms::kClBlack);
        canvas.Canvas().FillRect(forms::Bounds(0, 0, 200, 150));
        return canvas;
    }
};

TEST_F(StretchedPictureSetTest, DrawsWhatThePicturesMadeScreenSizedDrew) {
    // Design 23 x 17 at a scale of 2.4 x 1.8 (1920 x 1080): 55 x 30 pixels.
    for (int n = 1; n <= 2; ++n) MakeFrame(n, QSize(23, 17));
    vox::StretchedPictureSet set("JPG\\Games\\Set\\Frame_%1.bmp", 1, 2, 23, 17);
    set.Load(2.4, 1.8);
    for (int n = 0; n < 2; ++n) {
        forms::TBitmap drawn = Canvas();
        set.Draw(drawn.Canvas(), n, 13, 7);
        EXPECT_TRUE(drawn.Image() == Expected(n, QSize(55, 30), QPoint(13, 7)).Image()) << n;
    }
}

// Frames kept as their differences from the first: one canvas, drawn on
// tick after tick as a swing is, shows each frame as its file, whichever came
// before (the first, one of the others, the same again, one of another size).
TEST_F(StretchedPictureSetTest, FramesThatDifferInSpotsShowAsTheirFilesInAnyOrder) {
    for (int n = 1; n <= 4; ++n) MakeSpottedFrame(n, QSize(23, 17));
    MakeSpottedFrame(5, QSize(21, 17));
    vox::StretchedPictureSet set("JPG\\Games\\Set\\Frame_%1.bmp", 1, 5, 23, 17);
    for (const QSize scaled : {QSize(23, 17), QSize(55, 30)}) {
        set.Load(scaled.width() / 23.0, scaled.height() / 17.0);
        forms::TBitmap drawn = Canvas();
        for (const int n : {0, 2, 1, 1, 3, 0, 3, 4, 2, 4, 0}) {
            set.Draw(drawn.Canvas(), n, 13, 7);
            EXPECT_TRUE(drawn.Image() == Expected(n, scaled, QPoint(13, 7)).Image())
                << "frame " << n << " at " << scaled.width() << "x" << scaled.height();
        }
    }
}

TEST_F(StretchedPictureSetTest, AMissingFileEndsTheSetAndReleaseEmptiesIt) {
    MakeFrame(1, QSize(10, 10));
    MakeFrame(3, QSize(10, 10));
    vox::StretchedPictureSet set("JPG\\Games\\Set\\Frame_%1.bmp", 1, 3, 10, 10);
    set.Load(1.0, 1.0);
    EXPECT_TRUE(set.Loaded(0));
    EXPECT_FALSE(set.Loaded(1));
    EXPECT_FALSE(set.Loaded(2)) << "the set ends at the missing file";
    EXPECT_EQ(messages.Messages().size(), 1u);

    forms::TBitmap drawn = Canvas();
    set.Draw(drawn.Canvas(), 1, 0, 0);
    set.Draw(drawn.Canvas(), 7, 0, 0);
    EXPECT_TRUE(drawn.Image() == Canvas().Image()) << "nothing drawn of what was not read";

    set.Release();
    EXPECT_FALSE(set.Loaded(0));
}

}  // namespace
