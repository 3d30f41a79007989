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
    // Frame n: every pixel a colour of its own, so any misplaced one shows.
    static void MakeFrame(int n, QSize size) {
        std::filesystem::create_directories("JPG/Games/Set");
        QImage image(size, QImage::Format_RGB888);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb(n * 40, x * 9, y * 13));
        ASSERT_TRUE(image.save(QString("JPG/Games/Set/Frame_%1.bmp").arg(n), "BMP"));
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
        forms::TBitmap file;
        ASSERT_TRUE(
            file.LoadFromFile(vox::NumberedPicture("JPG\\Games\\Set\\Frame_%1.bmp", n + 1)));
        forms::TBitmap screenSized(55, 30);
        screenSized.Canvas().StretchDraw(forms::Bounds(0, 0, 55, 30), file);
        forms::TBitmap expected = Canvas();
        expected.Canvas().Draw(13, 7, screenSized);

        forms::TBitmap drawn = Canvas();
        set.Draw(drawn.Canvas(), n, 13, 7);
        EXPECT_TRUE(drawn.Image() == expected.Image()) << n;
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
    EXPECT_EQ(messages_.Messages().size(), 1u);

    forms::TBitmap drawn = Canvas();
    set.Draw(drawn.Canvas(), 1, 0, 0);
    set.Draw(drawn.Canvas(), 7, 0, 0);
    EXPECT_TRUE(drawn.Image() == Canvas().Image()) << "nothing drawn of what was not read";

    set.Release();
    EXPECT_FALSE(set.Loaded(0));
}

}  // namespace
