#pragma once
// Which of a folder's numbered pictures a timed picture window shows after
// each step of its picture timer.
#include <string>
#include <vector>

#include "platform/forms/Image.h"
#include "platform/forms/VirtualKeys.h"
#include "support/TimedFixture.h"
#include "support/TimedProbes.h"

// Picture number n of a folder in a colour of its own.
inline forms::TColor FrameColour(int n) { return 0x101010u * static_cast<unsigned>(n + 1); }

// One entry per step: the number of the picture on screen, -1 for none.
template <class Probe>
std::vector<int> FramesShown(TimedFixture& fixture, Probe* form, const std::string& prefix,
                             int pictures, int steps) {
    for (int n = 0; n < pictures; ++n)
        fixture.MakePicture(prefix + std::to_string(n) + ".bmp", 800, 600, FrameColour(n));
    form->RunExercise(0x1DE, 1, "page.html");
    TimedFixture::Press(form, forms::kVkSpace);
    form->level = kAbove;
    form->Timer1Timer();
    std::vector<int> shown;
    for (int step = 1; step <= steps; ++step) {
        form->GameTimerTimer();
        const forms::TColor colour = form->ImagePrimaryTop->Picture().Pixel(10, 10);
        int frame = -1;
        for (int n = 0; n < pictures; ++n)
            if (colour == FrameColour(n)) frame = n;
        shown.push_back(frame);
    }
    return shown;
}
