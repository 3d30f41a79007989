#pragma once
// The on-screen keyboard for typing on a tablet: a Linux on-screen keyboard
// program when one is installed, otherwise nothing. On a computer that is
// not a tablet both calls do nothing. UI thread only.
#include "platform/system/Process.h"

namespace report {

class TouchKeyboard {
public:
    TouchKeyboard() = default;
    ~TouchKeyboard();
    TouchKeyboard(const TouchKeyboard&) = delete;
    TouchKeyboard& operator=(const TouchKeyboard&) = delete;

    void ShowTouchKeyboard();
    void HideTouchKeyboard();
    // True while a keyboard started here is running.
    bool IsShown();

private:
    platform::StartedProcess process_;
};

}  // namespace report
