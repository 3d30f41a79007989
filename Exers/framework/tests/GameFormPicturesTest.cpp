// Pictures of the base exercise window: backgrounds, scaled images, glyphs
// and their pressed look, with small bitmaps made by the test.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

#include "framework/GameFormPictures.h"
#include "framework/PictureFileCache.h"
#include "platform/forms/Image.h"
#include "platform/forms/Panel.h"
#include "platform/forms/SpeedButton.h"
#include "support/ExerciseFixture.h"

namespace {

// TColor keeps red in the low byte and blue in the high one, the reverse of the usual RRGGBB
// order, so 0x0000FF is what a Qt::red bitmap must read back as.
constexpr forms::TColor kRed = 0x0000FF;
constexpr forms::TColor kGreen = 0x00FF00;
constexpr forms::TColor kBlue = 0xFF0000;

// Adds bitmap making to the common exercise fixture. Paths are relative to the current folder and
// written with forward slashes, while the window is given the same files with backslashes.
class PicturesFixture : public ExerciseFixture {
protected:
    // A bitmap file; the part from y = split down has the second colour.
    void MakeBitmap(const std::string& path, QSize size, QColor top, QColor bottom = {},
                    int split = -1) {
        QImage image(size, QImage::Format_RGB888);
        image.fill(top);
        // The default split of -1 leaves the whole image in the first colour. The painter is a
        // temporary that ends with its statement, so the image is free again before it is saved.
        if (split >= 0)
            QPainter(&image).fillRect(0, split, size.width(), size.height() - split, bottom);
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        // A bare name such as sprite.bmp has an empty parent path, which is no folder that could
        // be created.
        if (!folder.empty()) std::filesystem::create_directories(folder);
        // In a helper a failed ASSERT leaves only the helper; the calling test is marked failed
        // but goes on.
        ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    }
};

// Rows 0 to 544 are red and 545 to 599 green, so a colour tells which side of the bar a pixel was
// copied from.
TEST_F(PicturesFixture, ShowingCopiesTheBackgroundAboveAndBelowTheBar) {
    // A design-size background: the picture area red, the strip under it green.
    MakeBitmap("JPG/Games/Test/back.bmp", QSize(800, 600), Qt::red, Qt::green, 545);
    // The first size is the design size, drawn 1:1. The second stretches unevenly, by 1920 / 800 =
    // 2.4 across and 1080 / 600 = 1.8 down, so a split computed with the wrong factor would show.
    for (QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
        TTestGameForm* form = MakeForm(screen.width(), screen.height());
        ASSERT_TRUE(form->LoadBackground("JPG\\Games\\Test\\back.bmp"));
        Show(form, 0);
        const forms::TBitmap& top = form->ImagePrimaryTop->Picture();
        const forms::TBitmap& bottom = form->ImagePrimaryBottom->Picture();
        EXPECT_EQ(top.Pixel(0, 0), kRed);
        // The check stays one row off the edge at the bar, here and at row 1 of the bottom
        // picture, so the test does not fix which colour the outermost rows take after rounding.
        EXPECT_EQ(top.Pixel(top.Width() - 1, top.Height() - 2), kRed) << screen.width();
        EXPECT_EQ(bottom.Pixel(0, 1), kGreen) << screen.width();
        EXPECT_EQ(bottom.Pixel(bottom.Width() - 1, bottom.Height() - 1), kGreen) << screen.width();

        // A hidden window keeps no screen-sized pictures; the next showing redraws them.
        form->Close();
        EXPECT_TRUE(form->ImageBackGround->Picture().Empty());
        // Loading comes before Show, as in the first showing: Close emptied the background, and
        // Show copies from it.
        ASSERT_TRUE(form->LoadBackground("JPG\\Games\\Test\\back.bmp"));
        Show(form, 0);
        // The redrawn picture must again fill its control exactly, which fails if the second
        // showing found nothing to copy or kept an old size.
        EXPECT_EQ(form->ImagePrimaryTop->Picture().Width(), form->ImagePrimaryTop->width());
        EXPECT_EQ(form->ImagePrimaryTop->Picture().Height(), form->ImagePrimaryTop->height());
        EXPECT_EQ(form->ImagePrimaryBottom->Picture().Pixel(0, 1), kGreen);
    }
}

// The file is a tenth of the design size, so blue in both the first and the last pixel proves that
// the picture was stretched over the whole area and not just placed in a corner.
TEST_F(PicturesFixture, DrawPictureFillsThePictureArea) {
    MakeBitmap("JPG/Games/Test/frame.bmp", QSize(80, 60), Qt::blue);
    TTestGameForm* form = MakeForm(1024, 768);
    Show(form, 0);
    // DrawPicture paints on a window already showing, while LoadBackground in the test above is
    // called ahead of Show.
    ASSERT_TRUE(form->DrawPicture("JPG\\Games\\Test\\frame.bmp"));
    const forms::TBitmap& top = form->ImagePrimaryTop->Picture();
    EXPECT_EQ(top.Pixel(0, 0), kBlue);
    EXPECT_EQ(top.Pixel(top.Width() - 1, top.Height() - 1), kBlue);
}

TEST_F(PicturesFixture, MissingPictureIsReportedAndChangesNothing) {
    TTestGameForm* form = MakeForm();
    Show(form, 0);
    // The colour is taken as a value before the failing calls, so it can be compared with what the
    // same picture holds afterwards.
    const forms::TColor before = form->ImagePrimaryTop->Picture().Pixel(5, 5);
    EXPECT_FALSE(form->LoadBackground("JPG\\Games\\Test\\none.bmp"));
    EXPECT_FALSE(form->DrawPicture("JPG\\Games\\Test\\none.bmp"));
    EXPECT_FALSE(form->SetButtonGlyph(form->SpeedButtonExit, "jpg\\buttons\\none.bmp"));
    EXPECT_EQ(form->ImagePrimaryTop->Picture().Pixel(5, 5), before);
    // One message for each of the three failures: background, picture and glyph. A count of 3 also
    // shows that no failure is reported twice.
    EXPECT_EQ(messages.Messages().size(), 3u);
}

// A picture with detail in every row and column, so that any slip of the
// stretch or of the cache shows.
void MakeNoise(const std::string& path, QSize size, unsigned seed) {
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // A linear congruential step. Unsigned overflow simply wraps, so the same seed gives
            // the same picture on every run.
            seed = seed * 1103515245u + 12345u;
            // Red and green come from the high bits of the seed, which vary better than the low
            // ones. Blue follows the position: x = 40, y = 0 gives 280 & 0xFF = 24, so
            // neighbouring columns and rows differ.
            image.setPixel(x, y, qRgb(seed >> 24, (seed >> 16) & 0xFF, (x * 7 + y * 3) & 0xFF));
        }
    // No folder is made here, unlike in MakeBitmap; the caller must have created it.
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
}

// The window drawn anew, whole.
QImage Rendered(TTestGameForm* form) {
    // Pending events, such as layout and repaint requests, are handled first, so that the picture
    // shows the settled window.
    QCoreApplication::processEvents();
    return form->grab().toImage();
}

// What the screen shows once the window repainted what it was told changed.
QImage OnScreen(TTestGameForm* form) {
    QCoreApplication::processEvents();
    // This reads pixels already in the window and does not ask it to paint. A changed region that
    // was never marked for repainting stays stale here, while Rendered would hide the slip.
    return form->screen()->grabWindow(form->winId()).toImage();
}

// Each frame is first drawn from its file and captured, then drawn again several times and
// compared pixel by pixel with that capture, both as painted anew and as seen on the screen.
TEST_F(PicturesFixture, FramesDrawnAgainFromTheCacheLookAsReadFromTheFile) {
    std::filesystem::create_directories("JPG/Games/Test");
    MakeNoise("JPG/Games/Test/a.bmp", QSize(800, 600), 1);
    // The next frame: a part of the picture area and of the strip changed.
    QImage next("JPG/Games/Test/a.bmp");
    // This patch lies in the picture area and the next one, from y = 560, in the strip below 545,
    // so both parts of the window have something to repaint.
    QPainter(&next).fillRect(300, 200, 120, 90, Qt::yellow);
    QPainter(&next).fillRect(500, 560, 30, 20, Qt::cyan);
    ASSERT_TRUE(next.save("JPG/Games/Test/b.bmp", "BMP"));
    // One size without scaling, one with uneven fractions (1.7075 and 1.28) and one with 2.4 and
    // 1.8: rounding slips of a partial repaint show mainly at the fractional ones.
    for (QSize screen : {QSize(800, 600), QSize(1366, 768), QSize(1920, 1080)}) {
        TTestGameForm* form = MakeForm(screen.width(), screen.height());
        Show(form, kBtnExit);
        // The first drawing of each reads its file, as without the cache.
        std::map<std::string, QImage> read;
        for (const char* name : {"a", "b"}) {
            const std::string path = std::string("JPG\\Games\\Test\\") + name + ".bmp";
            ASSERT_TRUE(vox::DrawStretched(*form, path, true));
            read[path] = Rendered(form);
        }
        // If both frames rendered alike, the comparisons below would pass whichever of them had
        // been drawn.
        EXPECT_NE(read.begin()->second, read.rbegin()->second);
        // Round 0 is the second reading of each file, the one from which PictureFileCacheTest
        // shows a picture being kept, so round 1 can draw kept ones. The two frames alternate, so
        // each drawing really changes the window.
        for (int round = 0; round < 2; ++round)
            for (const auto& [path, picture] : read) {
                ASSERT_TRUE(vox::DrawStretched(*form, path, true));
                EXPECT_EQ(Rendered(form), picture) << path << " at " << screen.width();
                // Only the part that changed is repainted: the screen shows it all the same.
                EXPECT_EQ(OnScreen(form), picture) << path << " at " << screen.width();
            }
        // Without this the test could pass with a cache that never took part.
        EXPECT_GT(form->PictureFiles().Bytes(), 0u);
        form->Close();
        EXPECT_EQ(form->PictureFiles().Bytes(), 0u) << "a hidden window keeps none";
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// The cache must notice each way a file can change under the same path: rewritten, replaced,
// changed while the window is hidden, and removed.
TEST_F(PicturesFixture, AFileChangedOnDiskIsReadAgainAndAMissingOneReported) {
    const std::string file = "JPG/Games/Test/frame.bmp";
    const std::string path = "JPG\\Games\\Test\\frame.bmp";
    MakeBitmap(file, QSize(80, 60), Qt::red);
    TTestGameForm* form = MakeForm(1024, 768);
    Show(form, 0);
    // Looks the pixel up anew at each call, so it reflects the latest drawing.
    const auto drawn = [&] { return form->ImagePrimaryTop->Picture().Pixel(10, 10); };
    ASSERT_TRUE(form->DrawPicture(path));
    EXPECT_EQ(drawn(), kRed);

    // Rewritten in place with the same size: only its time tells (set a second
    // on, as the file system's clock may not have moved).
    MakeBitmap(file, QSize(80, 60), Qt::green);
    std::filesystem::last_write_time(
        file, std::filesystem::last_write_time(file) + std::chrono::seconds(1));
    ASSERT_TRUE(form->DrawPicture(path));
    EXPECT_EQ(drawn(), kGreen);

    // Replaced by another file.
    MakeBitmap("JPG/Games/Test/other.bmp", QSize(40, 30), Qt::blue);
    // The rename puts the new file over the old one, and its size differs too, 40 x 30 instead of
    // 80 x 60.
    std::filesystem::rename("JPG/Games/Test/other.bmp", file);
    ASSERT_TRUE(form->DrawPicture(path));
    EXPECT_EQ(drawn(), kBlue);

    // Between showings.
    form->Close();
    // The time is not moved on here, as it was above: closing the window already emptied its
    // cache, so the file has to be read in any case.
    MakeBitmap(file, QSize(80, 60), Qt::red);
    Show(form, 0);
    ASSERT_TRUE(form->DrawPicture(path));
    EXPECT_EQ(drawn(), kRed);

    // Gone: the message as for a file never read, and the screen as it was.
    std::filesystem::remove(file);
    // Asked twice on purpose: the second failure must be reported like the first, which gives the
    // two messages counted below.
    EXPECT_FALSE(form->DrawPicture(path));
    EXPECT_FALSE(form->DrawPicture(path));
    EXPECT_EQ(drawn(), kRed);
    ASSERT_EQ(messages.Messages().size(), 2u);
    // The message quotes the path as the caller passed it, with backslashes, not the form used to
    // open the file.
    EXPECT_EQ(messages.Messages()[0].text, "Не удаётся открыть файл \"" + path + "\"");
}

TEST(PictureFileCacheTest, KeptFromTheSecondReadingOnTheLeastRecentlyUsedGoingFirst) {
    QTemporaryDir folder;
    const auto path = [&](const char* name) {
        return folder.path().toStdString() + "/" + name + ".bmp";
    };
    for (const char* name : {"a", "b", "c"}) MakeNoise(path(name), QSize(10, 10), 3);
    // A kept picture takes four bytes a pixel, 400 here, although MakeNoise builds its image with
    // three.
    const size_t picture = 10 * 10 * 4;
    // Room for exactly two pictures, 800 bytes, so keeping a third must push one out.
    vox::PictureFileCache cache(2 * picture);
    ASSERT_TRUE(cache.Read(path("a")));
    EXPECT_EQ(cache.Bytes(), 0u) << "read once";
    // After the single reading above, a is kept here at once. The first b is only noted and the
    // second is kept, filling the 800 bytes. Reading a again makes b the one used longest ago, so
    // the second c pushes b out.
    for (const char* name : {"a", "b", "b", "a", "c", "c"}) ASSERT_TRUE(cache.Read(path(name)));
    EXPECT_EQ(cache.Bytes(), 2 * picture);
    EXPECT_TRUE(cache.Keeps(path("a")));
    EXPECT_FALSE(cache.Keeps(path("b"))) << "used longest ago";
    EXPECT_TRUE(cache.Keeps(path("c")));

    platform::MessageRecorder messages;
    std::filesystem::remove(path("c"));
    // The picture of c is in memory, yet the read fails because the file is gone. The entry is
    // dropped as well, leaving only the 400 bytes of a.
    EXPECT_FALSE(cache.Read(path("c"))) << "a kept picture of a file now gone";
    EXPECT_FALSE(cache.Keeps(path("c")));
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(cache.Bytes(), picture);

    // Quiet reads tell nobody, of a missing file or of one that is no picture.
    std::FILE* text = std::fopen(path("c").c_str(), "w");
    // The path of c exists again but holds text, so this failure comes from decoding and the one
    // for d, which was never made, from opening.
    ASSERT_NE(text, nullptr);
    std::fputs("not a picture", text);
    std::fclose(text);
    EXPECT_FALSE(cache.Read(path("c"), vox::PictureFileCache::Failure::Quiet));
    EXPECT_FALSE(cache.Read(path("d"), vox::PictureFileCache::Failure::Quiet));
    EXPECT_TRUE(cache.Read(path("a"), vox::PictureFileCache::Failure::Quiet));
    // Still the single message of the loud read above: neither quiet failure added one.
    EXPECT_EQ(messages.Messages().size(), 1u);
}

// Every expected number is the product with its fraction cut off; rounding to nearest would give
// 27 for the picture height and 41 for the glyph width.
TEST_F(PicturesFixture, ScalingOperationsTruncate) {
    MakeBitmap("sprite.bmp", QSize(33, 21), Qt::red);
    TTestGameForm* form = MakeForm(1366, 768);  // scaleX 1.7075, scaleY 1.28
    // A child on the stack must go before its parent panel, or the panel would delete it too. The
    // locals end with the test body, before the fixture is torn down.
    forms::TImage image(form->PanelMain);
    ASSERT_TRUE(form->LoadImageScaled(&image, "sprite.bmp"));
    EXPECT_EQ(image.Picture().Width(), 56);   // 33 x 1.7075 = 56.3
    EXPECT_EQ(image.Picture().Height(), 26);  // 21 x 1.28 = 26.9

    forms::TRect rect = forms::Rect(10, 20, 101, 333);
    form->ScaleRect(rect);
    // Left and right go by scaleX, top and bottom by scaleY: 101 x 1.7075 = 172.46 gives 172 and
    // 333 x 1.28 = 426.24 gives 426. The edges are scaled, not the width and height.
    EXPECT_EQ(rect, forms::Rect(17, 25, 172, 426));

    forms::TSpeedButton button(form->PanelMain);
    forms::TBitmap glyph(32, 30);
    button.SetGlyph(glyph);
    form->ScaleButtonGlyph(&button);  // both sides by scaleY
    // 32 x 1.28 = 40.96 and 30 x 1.28 = 38.4. One factor for both sides keeps the glyph's
    // proportions.
    EXPECT_EQ(button.Glyph().Width(), 40);
    EXPECT_EQ(button.Glyph().Height(), 38);

    QWidget control(form->PanelMain);
    control.setGeometry(100, 7, 30, 9);
    // Only the horizontal values are touched, by scaleX / scaleY, and false leaves the width
    // alone. Top 7 and height 9 stay in both calls.
    form->ScaleControl(&control, false);
    EXPECT_EQ(control.geometry(), QRect(133, 7, 30, 9));  // 100 x 1.7075 / 1.28 = 133.4
    form->ScaleControl(&control, true);
    // The second call starts from the already moved 133: 133 x 1.334 = 177.4, and with true the
    // width follows, 30 x 1.334 = 40.02. Scaling the same control twice therefore adds up.
    EXPECT_EQ(control.geometry(), QRect(177, 7, 40, 9));
}

TEST_F(PicturesFixture, VirtualKeysInARow) {
    TTestGameForm* form = MakeForm(1920, 1080);
    form->PlaceVirtualKeys();
    const forms::TImage* keys[] = {form->IVkSpace, form->IVkCtrlC, form->IVkCtrlX, form->IVkEnter,
                                   form->IVkDelete};
    // The keys stand 240 apart, which is 100 design pixels at 1920 / 800 = 2.4.
    const int lefts[] = {480, 720, 960, 1200, 1440};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(keys[k]->pos(), QPoint(lefts[k], 39)) << k;
}

TEST_F(PicturesFixture, PressedLookSwapsTheGlyph) {
    struct Case {
        const char* name;
        // A pointer to member lets the table name the buttons before any window exists;
        // form->*c.button finds the real one later.
        forms::TSpeedButton* TGameForm::*button;
    } cases[] = {
        {"Exit", &TGameForm::SpeedButtonExit},
        {"TextField", &TGameForm::SpeedButtonTextField},
        {"Help", &TGameForm::SpeedButtonHelp},
        {"ControlSound", &TGameForm::SpeedButtonControlSound},
        {"VoiceLevel", &TGameForm::SpeedButtonVoiceLevel},
        {"Statistics", &TGameForm::SpeedButtonStatistics},
    };
    // All the files are in place before the window is made, so they are found whenever it reads
    // them.
    for (const Case& c : cases) {
        MakeBitmap(std::string("jpg/buttons/") + c.name + "Down.bmp", QSize(32, 32), Qt::red);
        MakeBitmap(std::string("jpg/buttons/") + c.name + "Up.bmp", QSize(32, 32), Qt::blue);
    }
    TTestGameForm* form = MakeForm(1920, 1080);
    for (const Case& c : cases) {
        forms::TSpeedButton* button = form->*c.button;
        // The handlers are called directly, without real mouse events, so the test covers the
        // glyph swap and not the button's own tracking of the mouse.
        button->OnMouseDown(Qt::LeftButton, 0, 1, 1);
        EXPECT_EQ(button->Glyph().Pixel(10, 10), kRed) << c.name;
        // The file is 32 wide, so equality with the button's width shows that the glyph was scaled
        // on loading.
        EXPECT_EQ(button->Glyph().Width(), button->width()) << c.name;
        button->OnMouseUp(Qt::LeftButton, 0, 1, 1);
        EXPECT_EQ(button->Glyph().Pixel(10, 10), kBlue) << c.name;
    }
}

TEST_F(PicturesFixture, ViewModeShowsItsState) {
    MakeBitmap("jpg/buttons/ViewModeDown.bmp", QSize(32, 32), Qt::red);
    MakeBitmap("jpg/buttons/ViewModeUp.bmp", QSize(32, 32), Qt::blue);
    TTestGameForm* form = MakeForm();
    // Unlike the buttons above, this one keeps its look between clicks: each click flips viewMode,
    // and the glyph follows the new state, down for on and up for off.
    form->SpeedButtonViewModeClick();
    EXPECT_TRUE(form->viewMode);
    EXPECT_EQ(form->SpeedButtonViewMode->Glyph().Pixel(10, 10), kRed);
    form->SpeedButtonViewModeClick();
    EXPECT_FALSE(form->viewMode);
    EXPECT_EQ(form->SpeedButtonViewMode->Glyph().Pixel(10, 10), kBlue);
}

}  // namespace
