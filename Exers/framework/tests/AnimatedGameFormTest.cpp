// The animated-window base: its showing sequence, the form images of every
// showing, the timer and measuring it starts and stops, the missing-
// picture policy, the design grid and the sprite drawing.
#include <QImage>
#include <QTimer>
#include <filesystem>

#include "framework/AnimatedGameForm.h"
#include "platform/forms/Image.h"
#include "platform/forms/Screen.h"
#include "support/ExerciseFixture.h"
#include "support/RecordingLessonServices.h"

namespace {

// Backslashes as the form's own paths have them; MakeBitmap turns them into slashes before it
// writes the file. The path is relative, so the pictures land below the current directory.
constexpr const char* kBackground = "JPG\\Games\\Probe\\Probe_background.bmp";

// Records the hooks in the order they ran.
class TProbeGameForm : public TAnimatedGameForm {
public:
    // The form images are made in the constructor, so they exist, still empty, before the first
    // showing. Their 20 x 10 is the design size that the screen scale enlarges. The 40 comes back
    // as the interval of GameTimer.
    TProbeGameForm()
        : TAnimatedGameForm(QStringLiteral("Проба"), 4, "TProbeGameForm", kBackground, 40) {
        ImgFigure = MakeFormImage(QStringLiteral("ImgFigure"), 20, 10);
        ImgMask = MakeFormImage(QStringLiteral("ImgMask"), 20, 10);
    }
    // Draws only when a test has set frame, so the other tests can tick without touching a file.
    void GameTimerTimer() override {
        calls.push_back("tick");
        if (!frame.empty()) DrawFrame(frame);
    }
    // Works the place out once, from the design point 100, 50 and the image's own size. At scale
    // 1.28 that gives 128, 64 and 25 x 12, which must still hold at the second showing.
    void PrepareFirstShowing() override {
        calls.push_back("first");
        figurePlace = ScaledPlace(100, 50, ImgFigure);
    }
    void PrepareShowing() override { calls.push_back("showing"); }

    using TAnimatedGameForm::DrawSprite;
    using TAnimatedGameForm::DrawWhole;
    using TAnimatedGameForm::missingPictureStopsTimer;
    using TAnimatedGameForm::ScaledPoint;
    using TAnimatedGameForm::ScaledX;
    using TAnimatedGameForm::ScaledY;
    using TGameForm::pause;
    using TGameForm::threshold;

    forms::TImage* ImgFigure;
    forms::TImage* ImgMask;
    forms::TRect figurePlace;
    std::string frame;  // drawn by each tick when set
    std::vector<std::string> calls;
};

class AnimatedGameFormTest : public ExerciseFixture {
protected:
    // Returns void because ASSERT_TRUE needs it; a failed save ends this helper only, and the
    // calling test runs on.
    static void MakeBitmap(const std::string& path, QSize size, QColor colour) {
        std::string slashed = path;
        // Outside Windows a backslash is an ordinary character of a file name, so without this
        // step parent_path would find no folder to create.
        for (char& c : slashed)
            if (c == '\\') c = '/';
        std::filesystem::create_directories(std::filesystem::path(slashed).parent_path());
        QImage image(size, QImage::Format_RGB888);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(slashed), "BMP"));
    }
    // The form images are looked for under forms, then the form's name, then the image's name, so
    // these names must match those given in the constructor of TProbeGameForm. Green, red and
    // white tell the ground, the figure and the mask apart in the pixel checks.
    void MakeAllPictures() {
        MakeBitmap(kBackground, QSize(800, 600), Qt::darkGreen);
        MakeBitmap("forms\\TProbeGameForm\\ImgFigure.bmp", QSize(20, 10), Qt::red);
        MakeBitmap("forms\\TProbeGameForm\\ImgMask.bmp", QSize(20, 10), Qt::white);
    }
    // The screen size is set before Create because the form takes its scale while it is created.
    // The returned pointer is owned by windows and stays valid until the test ends, also when Make
    // is called again.
    TProbeGameForm* Make(int width = 800, int height = 600) {
        forms::SetScreenSizeOverride(width, height);
        auto* form = TGameForm::Create<TProbeGameForm>();
        form->SetPreviewShowing(true);
        windows.emplace_back(form);
        return form;
    }
    // QImage::pixel returns the colour with its alpha byte, 0xFF for an opaque pixel. The mask
    // drops it, so expected values have to be written without alpha too: pure red is 0xFF0000.
    static QRgb Pixel(const forms::TImage* image, int x, int y) {
        return image->Picture().Image().pixel(x, y) & 0xFFFFFF;
    }

    RecordingLessonServices lesson;
    // Declared after lesson, so the forms are destroyed first and lesson outlives them.
    std::vector<std::unique_ptr<QWidget>> windows;
};

TEST_F(AnimatedGameFormTest, EveryShowingRunsTheSequenceFromTheDefaults) {
    MakeAllPictures();
    TProbeGameForm* form = Make();
    for (int showing = 0; showing < 2; ++showing) {
        form->RunExercise(0x46, 0, "probe.html");
        EXPECT_EQ(form->threshold, 10);
        EXPECT_EQ(form->pause, 0);
        EXPECT_TRUE(form->GameTimer->isActive());
        EXPECT_TRUE(lesson.scanning);
        EXPECT_EQ(Pixel(form->ImagePrimaryTop, 400, 300), QColor(Qt::darkGreen).rgb() & 0xFFFFFF);
        // Moves the threshold and the delay away from their defaults, so the second pass of the
        // loop fails if a showing does not set them back to 10 and 0.
        form->SpeedButtonMicPlusClick();
        form->SpeedButtonTimeDelayPlusClick();
        form->Close();
        EXPECT_FALSE(form->GameTimer->isActive());
        EXPECT_FALSE(lesson.scanning);
    }
    // The first preparation comes before the ordinary one and is not repeated at the second
    // showing. There is no "tick", as a QTimer fires only from the event loop and nothing in the
    // loop above may run it for as long as 40 ms.
    const std::vector<std::string> once = {"first", "showing", "showing"};
    EXPECT_EQ(form->calls, once) << "the form images and their places come once";
    EXPECT_EQ(form->GameTimer->objectName(), QStringLiteral("GameTimer"));
    EXPECT_EQ(form->GameTimer->interval(), 40);
    EXPECT_EQ(form->objectName(), QStringLiteral("ProbeGameForm"));
}

TEST_F(AnimatedGameFormTest, FormImagesAreGivenUpWhenClosedAndMadeAgainAtEveryShowing) {
    MakeAllPictures();
    TProbeGameForm* form = Make(1024, 768);  // scale 1.28 both ways
    EXPECT_TRUE(form->ImgFigure->Picture().Empty()) << "no picture memory before a showing";
    // Set once, before the first showing, and checked after each Close: giving up the pixels must
    // not reset the colour that counts as transparent.
    form->ImgMask->Picture().SetTransparentColor(forms::kClWhite);
    for (int showing = 0; showing < 2; ++showing) {
        form->RunExercise(0, 0, {});
        // Sizes are truncated: 20 x 1.28 = 25.6 gives 25, and 10 x 1.28 = 12.8 gives 12.
        EXPECT_EQ(form->ImgFigure->Picture().Width(), 25) << showing;
        EXPECT_EQ(form->ImgFigure->Picture().Height(), 12) << showing;
        // The last pixel of the 25 x 12 picture. It is red only if the 20 x 10 file was stretched
        // over the whole new size and not just copied into its corner.
        EXPECT_EQ(Pixel(form->ImgFigure, 24, 11), QColor(Qt::red).rgb() & 0xFFFFFF) << showing;
        EXPECT_EQ(form->figurePlace, forms::Bounds(128, 64, 25, 12));
        form->Close();
        EXPECT_TRUE(form->ImgFigure->Picture().Empty()) << "a hidden window keeps no pictures";
        EXPECT_EQ(form->ImgMask->Picture().TransparentColor(), forms::kClWhite)
            << "only the pixels are given up";
    }
}

TEST_F(AnimatedGameFormTest, DesignGridTruncatesTowardZero) {
    TProbeGameForm* form = Make(1366, 768);  // 1.7075 across, 1.28 down
    // 296 x 1.7075 = 505.42 gives 505 across, and 117 x 1.28 = 149.76 gives 149 down, where
    // rounding would give 150. Likewise 0.5 becomes 0.85 and then 0. The far corner must still be
    // exactly 1366, 768: a scale slightly too small would truncate it to 1365.
    EXPECT_EQ(form->ScaledX(296), 505);
    EXPECT_EQ(form->ScaledY(117), 149);
    EXPECT_EQ(form->ScaledX(0.5), 0);
    EXPECT_EQ(form->ScaledPoint(800, 600), QPoint(1366, 768));
}

TEST_F(AnimatedGameFormTest, AMissingPictureStopsTheTimerOnlyWhereTheWindowSaysSo) {
    struct Case {
        bool stops;
        bool background;  // the background file exists
        bool timerAfterShowing;
        bool timerAfterTicks;
    } cases[] = {
        {true, false, false, false},
        {true, true, true, false},  // the frame of the ticks is missing
        {false, false, true, true},
        {false, true, true, true},
    };
    for (const Case& c : cases) {
        // Takes away the background that an earlier case may have written, so that each case
        // starts without one.
        std::filesystem::remove_all("JPG");
        if (c.background) MakeBitmap(kBackground, QSize(800, 600), Qt::darkGreen);
        messages.Clear();
        TProbeGameForm* form = Make();
        // Must be set before RunExercise, since the background is already read during the showing
        // and can stop the timer there, as in the first case.
        form->missingPictureStopsTimer = c.stops;
        form->frame = "JPG\\Games\\Probe\\Probe_1.bmp";
        form->RunExercise(0, 0, {});
        EXPECT_EQ(form->GameTimer->isActive(), c.timerAfterShowing) << c.stops << c.background;
        // The handler is called directly, so the ticks run even when the timer has been stopped.
        // In each case five draws of a missing frame follow, in two of them after a missing
        // background, and still only one message may appear.
        for (int tick = 0; tick < 5; ++tick) form->GameTimerTimer();
        EXPECT_EQ(form->GameTimer->isActive(), c.timerAfterTicks) << c.stops << c.background;
        EXPECT_EQ(messages.Messages().size(), 1u) << "one message per showing";
        form->Close();
    }
}

TEST_F(AnimatedGameFormTest, SpritesAndWholePicturesSkipWhatWasNotRead) {
    TProbeGameForm* form = Make();
    MakeBitmap(kBackground, QSize(800, 600), Qt::darkGreen);
    form->RunExercise(0, 0, {});  // no form images on disk: both stay empty
    // At 800 x 600 the scale is 1, so design points are pixels. The point 105, 55 lies inside the
    // 20 x 10 area at 100, 50 that both draws below are aimed at.
    const QRgb ground = Pixel(form->ImagePrimaryTop, 105, 55);
    form->DrawSprite(form->ImgFigure, form->ImgMask, 100, 50);
    form->DrawWhole(form->ImgFigure, forms::Bounds(100, 50, 20, 10));
    EXPECT_EQ(Pixel(form->ImagePrimaryTop, 105, 55), ground);
    form->Close();
}

TEST_F(AnimatedGameFormTest, ASpriteIsItsFigureOverTheGround) {
    MakeAllPictures();
    TProbeGameForm* form = Make();
    form->RunExercise(0, 0, {});
    form->DrawSprite(form->ImgFigure, form->ImgMask, 100, 50);
    // The area covers x 100 to 119, so 105 lies in the figure and 125 just beyond its right edge.
    EXPECT_EQ(Pixel(form->ImagePrimaryTop, 105, 55), 0xFF0000u) << "the figure";
    EXPECT_EQ(Pixel(form->ImagePrimaryTop, 125, 55), QColor(Qt::darkGreen).rgb() & 0xFFFFFF)
        << "beside it the ground stays";
    form->Close();
}

TEST(NumberedPictureTest, ReplacesTheNumberMark) {
    // The number is put in without padding, 7 as "7" and not "07", and the rest of the path,
    // backslashes included, stays as it was. The second case shows that two digits and a name
    // without a folder work as well.
    EXPECT_EQ(vox::NumberedPicture("JPG\\Games\\Windmill\\Windmill_%1.bmp", 7),
              "JPG\\Games\\Windmill\\Windmill_7.bmp");
    EXPECT_EQ(vox::NumberedPicture("ImgFire_%1", 11), "ImgFire_11");
}

}  // namespace
