// The dialogs grow with the screen as the exercise windows do, unless the
// launcher switched it off; the piano picture's keys still answer where
// they are drawn.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "framework/ControlSliceDialog.h"
#include "framework/ControlSoundForm.h"
#include "framework/FormScaling.h"
#include "framework/SampleFilePlayer.h"
#include "framework/VoiceLevelForm.h"
#include "platform/forms/Image.h"
#include "platform/forms/Screen.h"
#include "platform/forms/SpeedButton.h"
#include "support/ExerciseFixture.h"

namespace {

class DialogScalingTest : public ExerciseFixture {
protected:
    // The scaling switch and the screen size are global and outlive the dialogs, so they are put
    // back here even when a test ends early.
    void TearDown() override {
        vox::SetDialogScaling(true);
        forms::SetScreenSizeOverride(0, 0);
        ExerciseFixture::TearDown();
    }
};

// A dialog as it is shown on a screen: its size and a label's font.
struct Shown {
    QSize size;
    int labelPixels;
};

// A new dialog for each call, so no scale is carried over from an earlier screen. The values are
// copied out before the dialog is destroyed.
Shown ShowVoiceRange() {
    TVoiceLevelForm dialog;
    dialog.PrepareShowing(1, 1, 0);
    return {dialog.size(), dialog.Label1->font().pixelSize()};
}

Shown ShowControlSound() {
    TControlSoundForm dialog;
    dialog.PrepareShowing(1, 1, 0);
    return {dialog.size(), dialog.Label1->font().pixelSize()};
}

// This dialog has its final size once constructed, with no preparing step, so the screen size must
// be set before the call.
Shown ShowControlSlice() {
    TControlSliceDialog dialog(false, nullptr);
    return {dialog.size(), dialog.Label1->font().pixelSize()};
}

TEST_F(DialogScalingTest, DialogsGrowWithTheScreenUnlessSwitchedOff) {
    struct Case {
        const char* what;
        std::function<Shown()> show;
        QSize size800, size1080;
        int pixels800, pixels1080;
    };
    // The factor for both directions is 1080 / 600 = 1.8, not the 2.4 of the width, and results
    // are truncated: 607 x 1.8 = 1092.6 gives 1092, 433 x 1.8 = 779.4 gives 779, and the font 11 x
    // 1.8 = 19.8 gives 19.
    const Case cases[] = {
        {"voice range", ShowVoiceRange, {607, 433}, {1092, 779}, 14, 25},
        {"control sound", ShowControlSound, {632, 291}, {1137, 523}, 11, 19},
        {"control slice", ShowControlSlice, {555, 264}, {999, 475}, 40, 72},
    };
    for (const Case& c : cases) {
        forms::SetScreenSizeOverride(800, 600);
        Shown shown = c.show();
        EXPECT_EQ(shown.size, c.size800) << c.what;
        EXPECT_EQ(shown.labelPixels, c.pixels800) << c.what;

        forms::SetScreenSizeOverride(1920, 1080);
        shown = c.show();
        EXPECT_EQ(shown.size, c.size1080) << c.what;
        EXPECT_EQ(shown.labelPixels, c.pixels1080) << c.what;

        // The screen is still 1920 x 1080 here, so the design size can only come from the switch.
        vox::SetDialogScaling(false);
        shown = c.show();
        EXPECT_EQ(shown.size, c.size800) << c.what << ", switched off";
        vox::SetDialogScaling(true);
    }
}

TEST_F(DialogScalingTest, AShowingOnAnotherScreenScalesFromWhatTheDialogHas) {
    TVoiceLevelForm dialog;
    forms::SetScreenSizeOverride(1920, 1080);
    dialog.PrepareShowing(1, 1, 0);
    // The dialog is already at 1.8; applying the factor again would give a width near 1965.
    dialog.PrepareShowing(1, 1, 0);  // once only
    EXPECT_EQ(dialog.size(), QSize(1092, 779));
    forms::SetScreenSizeOverride(800, 600);
    dialog.PrepareShowing(1, 1, 0);
    EXPECT_EQ(dialog.size(), QSize(607, 433));
    // Back at 800 x 600 a control and its font must have their exact design values, so truncation
    // on the way up may not leave them a pixel short.
    EXPECT_EQ(dialog.Edit1->geometry(), QRect(138, 305, 90, 34));
    EXPECT_EQ(dialog.Edit1->font().pixelSize(), 23);
}

TEST_F(DialogScalingTest, TheScaledPianoAnswersWhereItsKeysAreDrawn) {
    // A click on a key plays its sample, and this fixture, unlike that of the control sound tests,
    // puts in no player itself.
    vox::SetSampleFilePlayer([](const std::string&) { return true; });
    forms::SetScreenSizeOverride(1920, 1080);
    TControlSoundForm dialog;
    dialog.PrepareShowing(1, 1, 0);
    // 600 x 1.8. The click below is given in pixels of the enlarged picture, so it means nothing
    // if this width is wrong.
    ASSERT_EQ(dialog.Image1->width(), 1080);
    // A click at the drawn centre of key 8 (picture x 324, times 1.8).
    dialog.Image1->OnMouseDown(Qt::LeftButton, {}, 583, 10);
    EXPECT_EQ(dialog.workNote, 8);
    const int markCentre = dialog.SPos1->x() + dialog.SPos1->width() / 2 - dialog.Image1->x();
    // The tolerance covers the truncation of the scaled position and of half the mark's width.
    EXPECT_NEAR(markCentre, 583, 2);
    vox::SetSampleFilePlayer({});
}

}  // namespace
