/*
 * Fixes the screen size and the clock before each test, so layout and measured times are
 * repeatable.
 */
#include "support/TimedFixture.h"

#include "platform/forms/Screen.h"
#include "platform/forms/SpeedButton.h"
#include "platform/system/Clock.h"
#include "support/ExerciseFixture.h"

void TimedFixture::SetUp() {
    LoudnessFixture::SetUp();
    forms::SetScreenSizeOverride(800, 600);
    platform::SetTestClock(46000.5, 1000);
}

void TimedFixture::Press(TGameForm* form, int key) {
    int k = key;
    form->FormKeyDown(k, 0);
}

void TimedFixture::SwitchControlSlice(TGameForm* form) {
    // Arranged before the click, because the dialog blocks until closed.
    CloseModalDialogsSoon();
    form->SbContr->Click();
}
