// The railtrain and the kite: the frequency lifts the picture, the bird is
// placed by keys, mouse and its timer, within its lines.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "support/DriverMeasures.h"
#include "support/VoiceProbe.h"
#include "voice/KiteGameForm.h"
#include "voice/RailtrainGameForm.h"

namespace {

// Tests the railtrain and the kite with one set of cases: a loudness and a frequency batch go in,
// the game timer's handler is called, and the picture's height is read back. The loudness is given
// before the batch, and the batch before the tick that shows it. LayoutOf supplies the lines and
// distances in which the two forms differ, so the expected places are worked out for the form
// under test. The bird is tried apart from the voice, through keys, mouse and its own timer.
template <class Form>
struct Frequency : VoiceProbe<Form> {
    void Batch(std::initializer_list<double> values) {
        const std::vector<double> v(values);
        this->AddFreqData(v.data(), static_cast<int32_t>(v.size()));
    }
};

// Places on the 800x600 grid; y grows downwards, so a lift is subtracted from bottom.
struct Layout {
    int bottom;  // the picture's bottom line
    int rise;    // lift of a tenfold rise
    int pictureX;
    int birdX;
    int birdBottom;
    // Whether the 20 pixels between mouse and bird grow with the window when the button goes down.
    // On a mouse move they grow in both forms.
    bool mouseOffsetScaled;
};

template <class Form>
Layout LayoutOf();
template <>
Layout LayoutOf<TRailtrainGameForm>() {
    return {330, 230, 180, 350, 350, true};
}
template <>
Layout LayoutOf<TKiteGameForm>() {
    return {370, 260, 300, 150, 380, false};
}

template <class Form>
class FrequencyTest : public VoiceFixture {
protected:
    Frequency<Form>* Shown(int width = 800, int height = 600) {
        EnableStatistics();
        if constexpr (std::is_same_v<Form, TRailtrainGameForm>) {
            MakePictures({"JPG\\Games\\Railtrain\\Railtrain_background.bmp"});
            for (int n = 1; n <= 5; ++n) {
                const std::string name = "forms\\TRailtrainGameForm\\ImgCloud" + std::to_string(n);
                MakeSprite(name + ".bmp", name + "Mask.bmp", {80, 50});
            }
            MakeSprite("forms\\TRailtrainGameForm\\ImgBird.bmp",
                       "forms\\TRailtrainGameForm\\ImgBirdMask.bmp", {61, 43});
        } else {
            MakePictures({"JPG\\Games\\Kite\\Kite_background.bmp"});
            MakeSprite("forms\\TKiteGameForm\\ImgKite.bmp", "forms\\TKiteGameForm\\ImgKiteMask.bmp",
                       {187, 219});
            MakeSprite("forms\\TKiteGameForm\\ImgBird.bmp", "forms\\TKiteGameForm\\ImgBirdMask.bmp",
                       {48, 41});
        }
        auto* form = Make<Frequency<Form>>(width, height);
        Run(form);
        return form;
    }
};

using FrequencyForms = testing::Types<TRailtrainGameForm, TKiteGameForm>;
TYPED_TEST_SUITE(FrequencyTest, FrequencyForms);

TYPED_TEST(FrequencyTest, TheFirstValueOfEachBatchLiftsThePicture) {
    auto* form = this->Shown();
    const Layout l = LayoutOf<TypeParam>();
    struct Step {
        double level;
        double frequency;
        int y;
    };
    // The height follows the logarithm of the frequency, from about 500 Hz (log10 = 2.7) upwards.
    // For the railtrain 5000 Hz gives 330 - 230 * 0.999 = 100.2, cut to 100; 11000 Hz would give
    // 21 and is held at 30.
    const Step steps[] = {
        {-10, 5000, static_cast<int>(l.bottom - l.rise * (std::log10(5000.0) - 2.7))},
        {-10, 500, l.bottom},   // a low sound
        {-10, 0, l.bottom},     // a near-silent spectrum
        {-60, 5000, l.bottom},  // a soft hiss below the threshold
        {-10, 11000, 30},       // above 10 kHz: the top line
    };
    for (const Step& s : steps) {
        form->Loudness(s.level);
        // The second value, 500, would put the picture on the bottom line, so a lifted picture
        // shows that the first one was used.
        form->Batch({s.frequency, 500.0});
        form->GameTimerTimer();
        EXPECT_EQ(form->PictureY(), s.y) << s.frequency << " " << s.level;
    }
    form->RaiseThreshold(2);  // threshold 30: -46 dB
    form->Loudness(-40);
    form->Batch({3000});
    form->GameTimerTimer();
    // Threshold 20 was passed on the way to 30 without a lift, so it is not listed.
    EXPECT_EQ(this->ClosingText(form), "Пороги чувствительности: 10, 30");
}

TYPED_TEST(FrequencyTest, ALowSoundMarksNoThresholdAndTicksWithoutABatchKeepTheHeight) {
    auto* form = this->Shown();
    form->Loudness(-10);
    // Loud enough, but 400 Hz is below the 500 Hz at which the lift begins, so the threshold is
    // not marked as used.
    form->Batch({400});
    form->GameTimerTimer();
    EXPECT_FALSE(form->statStarted);
    EXPECT_FALSE(form->thresholdUsed[0]);
    form->Batch({8000});
    form->GameTimerTimer();
    const int lifted = form->PictureY();
    form->Loudness(-60);  // no new frequency batch: the height stays
    form->GameTimerTimer();
    EXPECT_EQ(form->PictureY(), lifted);
    EXPECT_TRUE(form->statStarted);
}

TYPED_TEST(FrequencyTest, ThePictureIsDrawnAtItsHeightOverARestoredStrip) {
    auto* form = this->Shown();
    const Layout l = LayoutOf<TypeParam>();
    form->Loudness(-10);
    form->Batch({5000});
    form->GameTimerTimer();
    const int y = form->PictureY();
    // Five pixels inside the sprite's corner. The names of the puff frames and of the kite both
    // contain Img.
    const std::string sprite = this->PictureAt(form->ImagePrimaryTop, l.pictureX + 5, y + 5);
    EXPECT_NE(sprite.find("Img"), std::string::npos) << sprite;
    EXPECT_EQ(this->PictureAt(form->ImagePrimaryTop, l.pictureX + 5, y - 5).find("background") !=
                  std::string::npos,
              true);
    // 300 Hz drops the picture to its bottom line, so the place it has left must show the
    // background again.
    form->Batch({300});
    form->GameTimerTimer();
    EXPECT_NE(this->PictureAt(form->ImagePrimaryTop, l.pictureX + 5, y + 5).find("background"),
              std::string::npos);
}

TYPED_TEST(FrequencyTest, TheBirdStaysBetweenItsLines) {
    auto* form = this->Shown(1024, 768);
    const Layout l = LayoutOf<TypeParam>();
    // A scale of 1.28 tells a scaled mouse offset of 25.6 from a fixed one of 20; at 800x600 the
    // two would be equal.
    const double sy = 768 / 600.0;
    ASSERT_TRUE(form->BirdTimer->isActive());
    QElapsedTimer clock;
    clock.start();
    // The timer becomes inactive after firing once; the limit of 5 s keeps the test from waiting
    // forever if it does not.
    while (form->BirdTimer->isActive() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(form->BirdY(), static_cast<int>(200 * sy));  // the timer has fired once
    // Sixty presses run the bird against its upper line, where it has to stop at 30 * 1.28 = 38.4,
    // cut to 38.
    for (int n = 0; n < 60; ++n) form->PressKey(forms::kVkUp);
    EXPECT_EQ(form->BirdY(), static_cast<int>(30 * sy));
    for (int n = 0; n < 60; ++n) form->PressKey(forms::kVkDown);
    EXPECT_EQ(form->BirdY(), static_cast<int>(l.birdBottom * sy));
    form->ImagePrimaryTopMouseDown(Qt::LeftButton, 0, 10, 300);
    EXPECT_EQ(form->BirdY(), static_cast<int>(300 - (l.mouseOffsetScaled ? 20 * sy : 20)));
    form->ImagePrimaryTopMouseMove(0, 10, 250);
    EXPECT_EQ(form->BirdY(), static_cast<int>(250 - 20 * sy));
    form->ImagePrimaryTopMouseUp(Qt::LeftButton, 0, 10, 250);
    form->ImagePrimaryTopMouseMove(0, 10, 100);  // the button is up: no move
    EXPECT_EQ(form->BirdY(), static_cast<int>(250 - 20 * sy));
    // Less the mouse offset, 5 lies above the window's edge, so the bird is held on its upper
    // line.
    form->ImagePrimaryTopMouseDown(Qt::LeftButton, 0, 10, 5);
    EXPECT_EQ(form->BirdY(), static_cast<int>(30 * sy));
}

TYPED_TEST(FrequencyTest, AHissLiftsThePictureAndASoftHumLeavesItDown) {
    auto* form = this->Shown();
    const Layout l = LayoutOf<TypeParam>();
    struct Case {
        usblink::SignalSegment signal;
        // y grows downwards, so highest is the smaller number. For the hum both bounds are the
        // bottom line, which allows no lift at all.
        int highest, lowest;
    };
    const Case cases[] = {
        {voice::testing::Hiss(-10), 30, 100},
        {voice::testing::Hum(150, -50), l.bottom, l.bottom},
    };
    for (const Case& c : cases) {
        const auto rows = voice::testing::MeasureSignal(c.signal, 0.5);
        for (size_t i = 1; i < rows.size(); ++i) {
            form->Loudness(rows[i].loudness);
            form->Batch({rows[i].frequency});
            form->GameTimerTimer();
            EXPECT_GE(form->PictureY(), c.highest) << c.signal.levelDb;
            EXPECT_LE(form->PictureY(), c.lowest) << c.signal.levelDb;
        }
    }
}

}  // namespace

// The puff billows through its five frames.
class RailtrainPuffTest : public VoiceFixture {};

TEST_F(RailtrainPuffTest, FramesTurnOneToFiveAndBack) {
    MakePictures({"JPG\\Games\\Railtrain\\Railtrain_background.bmp"});
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "forms\\TRailtrainGameForm\\ImgCloud" + std::to_string(n);
        MakeSprite(name + ".bmp", name + "Mask.bmp", {80, 50});
    }
    auto* form = Make<Frequency<TRailtrainGameForm>>();
    Run(form);
    // Six ticks, one more than there are frames, so the last one shows the turn from 5 back to 1.
    // No voice is fed: the tick alone turns the frames. Column 200 is inside the puff, which
    // starts at 180 and is 80 wide.
    for (int tick = 0; tick < 6; ++tick) {
        form->GameTimerTimer();
        EXPECT_EQ(PictureAt(form->ImagePrimaryTop, 200, form->PictureY() + 10),
                  "forms\\TRailtrainGameForm\\ImgCloud" + std::to_string(tick % 5 + 1) + ".bmp");
    }
}
