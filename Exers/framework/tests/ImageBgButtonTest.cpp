/*
 * Paints a button off screen with grab() and reads single pixels back to check which frame of a
 * picture strip it draws, where the picture lands, when a caption appears and how many frames a
 * strip holds. Each frame of a test strip has its own flat colour, so one pixel is enough to tell
 * which frame was drawn. Press() sends a mouse press with no release, so the button is still down
 * when its pixels are read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "framework/ImageBgButton.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Controls.h"

namespace {

// Both greys are dark, and the face's lightness of 51 is well under the 128 that the caption test
// counts as light.
constexpr forms::TColor kFace = 0x333333;
constexpr forms::TColor kPressed = 0x555555;
// Must differ from every frame colour, or a whole frame would turn transparent.
constexpr forms::TColor kKey = 0xFF00FF;  // transparent
// Four entries, so Strip() can be asked for at most four frames.
const forms::TColor kFrameColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};

// A strip of frames, frame i filled with kFrameColours[i]; its bottom-left
// pixel is the transparent colour.
forms::TBitmap Strip(int frames, int frameSize) {
    forms::TBitmap strip(frames * frameSize, frameSize);
    for (int i = 0; i < frames; ++i) {
        strip.Canvas().SetBrushColor(kFrameColours[i]);
        strip.Canvas().FillRect(forms::Bounds(i * frameSize, 0, frameSize, frameSize));
    }
    // Set after the fills, since the fill of frame 0 would cover it. With 20-pixel frames it lies
    // at (0, 19), away from the pixels the state test reads.
    strip.Canvas().SetPixel(0, frameSize - 1, kKey);
    return strip;
}

QColor PixelOf(QWidget& widget, int x, int y) { return widget.grab().toImage().pixelColor(x, y); }

// sendEvent delivers the press before it returns, so the new state can be checked on the next
// line.
void Press(QWidget& widget) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), widget.mapToGlobal(QPointF(1, 1)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

struct Button : TImageBgButton {
    Button() {
        resize(20, 20);
        SetReleaseColor(kFace);
        SetPressedColor(kPressed);
        forms::SetFontColor(this, forms::kClWhite);
    }
};

TEST(ImageBgButton, FrameOfEachStateWithAStretchedStrip) {
    enum class Make { Up, Pressed, Disabled, GroupDown };
    struct Case {
        const char* name;
        int frames;
        int frameSize;
        Make state;
        int expectedFrame;
    };
    // Down asks for frame 2, disabled for 1 and exclusive for 3; a strip too short for the wanted
    // frame shows frame 0. With two frames the valid indexes are 0 and 1, so down falls back to 0.
    const Case cases[] = {
        {"one frame up", 1, 20, Make::Up, 0},
        {"two frames: up", 2, 20, Make::Up, 0},
        {"two frames: down shows frame 0", 2, 20, Make::Pressed, 0},
        {"four frames: down shows frame 2", 4, 20, Make::Pressed, 2},
        {"four frames: disabled shows frame 1", 4, 20, Make::Disabled, 1},
        {"four frames: exclusive shows frame 3", 4, 20, Make::GroupDown, 3},
        {"four small frames stretched: down shows frame 2", 4, 10, Make::Pressed, 2},
        {"one frame disabled falls back to frame 0", 1, 20, Make::Disabled, 0},
        {"two frames exclusive falls back to frame 0", 2, 20, Make::GroupDown, 0},
    };
    for (const Case& c : cases) {
        QWidget parent;
        Button button;
        button.setParent(&parent);
        button.SetStretch(true);
        button.SetMyGlyph(Strip(c.frames, c.frameSize));
        switch (c.state) {
            case Make::Up:
                break;
            case Make::Pressed:
                Press(button);
                break;
            case Make::Disabled:
                button.setEnabled(false);
                break;
            case Make::GroupDown:
                button.SetGroupIndex(1);
                button.SetDown(true);
                break;
        }
        EXPECT_EQ(button.FrameIndex(), c.expectedFrame) << c.name;
        EXPECT_EQ(PixelOf(button, 10, 10), forms::ToQColor(kFrameColours[c.expectedFrame]))
            << c.name;
        // Near the right edge, to prove the stretching: a 10-pixel frame left unscaled in the
        // middle would cover only 5 to 14, and x = 19 would show the face.
        EXPECT_EQ(PixelOf(button, 19, 10), forms::ToQColor(kFrameColours[c.expectedFrame]))
            << c.name;
        // A Qt parent deletes its children, and this button lives on the stack, so it is detached
        // first.
        button.setParent(nullptr);
    }
}

// A 4-pixel picture in a 20-pixel button starts at (20 - 4) / 2 = 8 and covers 8 to 11 both ways.
// So (10, 9) is inside it, (8, 11) is its transparent corner and (2, 2) is bare face.
TEST(ImageBgButton, UnstretchedPictureSitsUnscaledInTheMiddleOverTheFace) {
    Button button;
    button.SetMyGlyph(Strip(1, 4));
    EXPECT_EQ(PixelOf(button, 10, 9), forms::ToQColor(kFrameColours[0]));
    EXPECT_EQ(PixelOf(button, 8, 11), forms::ToQColor(kFace));  // the transparent corner
    EXPECT_EQ(PixelOf(button, 2, 2), forms::ToQColor(kFace));
    Press(button);
    EXPECT_EQ(PixelOf(button, 2, 2), forms::ToQColor(kPressed));
}

// Only the exact text "0" is held back; "0 " with a trailing space is painted.
TEST(ImageBgButton, CaptionIsPaintedUnlessItIsZero) {
    struct Case {
        const char* caption;
        bool painted;
    };
    for (const Case& c :
         {Case{"0", false}, Case{"0 ", true}, Case{"", false}, Case{"1", true}, Case{"Ж", true}}) {
        Button button;
        button.resize(58, 58);
        button.setFont(forms::MakeFont("Arial", 19, true));
        button.SetMyText(QString::fromUtf8(c.caption));
        const QImage image = button.grab().toImage();
        int light = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                light += image.pixelColor(x, y).lightness() > 128;
        EXPECT_EQ(light > 0, c.painted) << '"' << c.caption << '"';
    }
}

// 232 / 58 gives 4 frames, but 313 leaves a remainder of 23 and 37 is narrower than one frame, so
// both count as a single picture.
TEST(ImageBgButton, FramesCountOnlyForWholeMultiplesOfTheHeight) {
    struct Case {
        int width, height, frames;
    };
    for (const Case& c :
         {Case{58, 58, 1}, Case{116, 58, 2}, Case{232, 58, 4}, Case{313, 58, 1}, Case{37, 58, 1}}) {
        Button button;
        button.SetMyGlyph(forms::TBitmap(c.width, c.height));
        EXPECT_EQ(button.FrameCount(), c.frames) << c.width << "x" << c.height;
    }
}

}  // namespace
