#pragma once
// Handler types of the controls (plain callables the window code assigns).
#include <functional>

#include "VirtualKeys.h"

namespace forms {

using TNotifyEvent = std::function<void()>;
using TMouseEvent = std::function<void(Qt::MouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TShiftState shift, int x, int y)>;
// Set key to 0 to swallow it.
using TKeyEvent = std::function<void(int& key, TShiftState shift)>;

}  // namespace forms
