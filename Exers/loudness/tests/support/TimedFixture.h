#pragma once
// The loudness fixture with a fixed 800x600 screen and a test clock, for the
// exercise windows of the timed and arcade families. Windows are shown
// without a modal loop, so tests drive their timers by calling the handlers.
#include "support/LoudnessFixture.h"

class TimedFixture : public LoudnessFixture {
public:
    static void Press(TGameForm* form, int key);
    // The teacher's click on the control slice, its dialog accepted.
    static void SwitchControlSlice(TGameForm* form);
    // count ticks of the form's GameTimer at one loudness (dB).
    template <class Form>
    static void Ticks(Form* form, int count, double dB) {
        form->level = dB;
        for (int n = 0; n < count; ++n) form->GameTimerTimer();
    }

protected:
    void SetUp() override;

    // A window for the screen size in force (800x600 unless a test sets one).
    template <class Form>
    Form* Make() {
        return MakeOnScreen<Form>();
    }
};
