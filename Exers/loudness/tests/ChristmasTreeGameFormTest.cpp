// The Christmas tree: where its lights and star are drawn, the blinking star
// after a success, and its statistics record.
#include <QTimer>

#include "platform/forms/Image.h"
#include "platform/forms/Rect.h"
#include "platform/forms/Screen.h"
#include "platform/forms/VirtualKeys.h"
#include "support/TimedFixture.h"
#include "support/TimedProbes.h"

namespace {

using ChristmasTreeTest = TimedFixture;

// Four different colours, so one pixel tells which picture was drawn there last.
constexpr forms::TColor kGround = 0x00A000;
constexpr forms::TColor kLit = forms::kClRed;
constexpr forms::TColor kStar0 = forms::kClYellow;
constexpr forms::TColor kStar1 = forms::kClBlue;

// Top-left corners in 800 x 600 design units, in the order the lights come on.
constexpr int kLights[13][2] = {
    {525, 403}, {465, 405}, {392, 405}, {320, 384}, {268, 355}, {220, 312}, {299, 312},
    {371, 303}, {425, 273}, {465, 243}, {420, 222}, {379, 199}, {335, 172},
};

// Reads the form's picture by design coordinates, so one table serves both screen sizes. It
// borrows the form and must not outlive it.
class PictureReader {
public:
    PictureReader(TGameForm* form, double sx, double sy) : form_(form), sx_(sx), sy_(sy) {}
    // The colour a little inside a sprite whose design top-left is (x, y).
    forms::TColor At(int x, int y) const {
        // Three pixels in from the scaled corner keeps the probe off the sprite's edge; the
        // smallest sprite is 23 x 21.
        return form_->ImagePrimaryTop->Picture().Pixel(forms::ScaleCoord(x, sx_) + 3,
                                                       forms::ScaleCoord(y, sy_) + 3);
    }

private:
    TGameForm* form_;
    double sx_, sy_;
};

TEST_F(ChristmasTreeTest, LightsComeOnInOrderAtTheirPlacesThenTheStarBlinks) {
    const std::string folder = "forms\\TChristmasTreeGameForm\\";
    MakePicture("JPG\\Games\\ChristmasTree\\ChristmasTree_background.bmp", 800, 600, kGround);
    MakePicture(folder + "ImgLight.bmp", 23, 21, kLit);
    MakePicture(folder + "ImgLightMask.bmp", 23, 21, forms::kClWhite);
    MakePicture(folder + "ImgHeadLight_0.bmp", 32, 30, kStar0);
    MakePicture(folder + "ImgHeadLight_1.bmp", 32, 30, kStar1);

    // At 1280 x 1024 the axes scale differently, 1.6 across and about 1.707 down, so swapped or
    // shared factors would put the lights in the wrong place.
    struct Screen {
        int width, height;
    } screens[] = {{800, 600}, {1280, 1024}};
    for (const Screen& screen : screens) {
        forms::SetScreenSizeOverride(screen.width, screen.height);
        auto* form = Make<TreeProbe>();
        form->RunExercise(0x1DE, 1, "christmas_tree.html");
        const PictureReader picture(form, screen.width / 800.0, screen.height / 600.0);
        Press(form, forms::kVkSpace);
        // One Timer1 tick above the threshold is enough here: the test runs no other while the 14
        // GameTimer ticks draw the tree.
        form->level = kAbove;
        form->Timer1Timer();
        for (int step = 1; step <= 13; ++step) {
            form->GameTimerTimer();
            // All 13 places are read after each step, so a light that comes early or goes out
            // again is caught: after step 1 only index 0 is lit.
            for (int n = 0; n < 13; ++n)
                ASSERT_EQ(picture.At(kLights[n][0], kLights[n][1]), n < step ? kLit : kGround)
                    << screen.width << " step " << step << " light " << n;
        }
        // Thirteen lights are not yet a success; the star needs a fourteenth tick.
        EXPECT_EQ(picture.At(382, 59), kGround);
        form->GameTimerTimer();
        EXPECT_EQ(picture.At(382, 59), kStar0) << "the star at the success";
        EXPECT_EQ(form->GameTimer->interval(), 250);
        // The success tick drew kStar0, so the first blink is kStar1.
        const forms::TColor blink[] = {kStar1, kStar0, kStar1};
        for (forms::TColor look : blink) {
            form->GameTimerTimer();
            EXPECT_EQ(picture.At(382, 59), look) << "step " << form->stepCount;
        }
        EXPECT_EQ(form->Cell(0, 6).good, 1) << "blinking counts nothing";

        Press(form, forms::kVkSpace);
        EXPECT_EQ(picture.At(kLights[0][0], kLights[0][1]), kGround) << "a new attempt starts dark";
    }
}

TEST_F(ChristmasTreeTest, StatisticsTextListsEachThresholdAndControlTimeWithItsAttempts) {
    EnableStatistics();
    auto* form = Make<TreeProbe>();
    form->RunExercise(0x1DE, 1, "christmas_tree.html");

    // Threshold 10, ct 6, pause 0: one win.
    Press(form, forms::kVkSpace);
    form->level = kAbove;
    form->Timer1Timer();
    // Thirteen lights and the star make the 14 ticks of a win.
    for (int step = 0; step < 14; ++step) form->GameTimerTimer();

    // Threshold 20, ct 6, pause 2: one lost attempt, one begun and closed.
    form->SpeedButtonMicPlusClick();
    form->SpeedButtonTimeDelayPlusClick();
    Press(form, forms::kVkSpace);
    form->level = -40.0;
    form->Timer1Timer();
    form->level = kBelow;
    form->Timer1Timer();
    form->Timer1Timer();
    Press(form, forms::kVkSpace);
    // Nothing was blown after the second Space, but closing still counts that attempt as lost,
    // which makes two losses in the record.
    form->Close();

    // Combinations without an attempt are left out: threshold 20 with pause 0 was set between two
    // clicks and has no entry.
    EXPECT_EQ(StoredTexts("Елочка"), std::vector<std::string>{"Порог: 10\r\n"
                                                              "  Заданный макс. выдох (сек.): 6\r\n"
                                                              "    Паузы: 0\r\n"
                                                              "    Удачных попыток: 1\r\n"
                                                              "    Неудачных попыток: 0\r\n"
                                                              "Порог: 20\r\n"
                                                              "  Заданный макс. выдох (сек.): 6\r\n"
                                                              "    Паузы: 2\r\n"
                                                              "    Удачных попыток: 0\r\n"
                                                              "    Неудачных попыток: 2"});
}

TEST_F(ChristmasTreeTest, NothingIsStoredWhenNoAttemptWasMade) {
    EnableStatistics();
    auto* form = Make<TreeProbe>();
    form->RunExercise(0x1DE, 1, "christmas_tree.html");
    // Space was not pressed, so there is no attempt to list and no record is written.
    form->Close();
    EXPECT_TRUE(StoredTexts("Елочка").empty());
}

}  // namespace
