/*
 * Turns pointer and wheel numbers into scroll directions and press zones; only MenuDrag keeps
 * state, the point its next step is measured from.
 */
#include "MenuGestures.h"

#include <cstdint>

namespace voxmenu {
namespace {

constexpr int64_t kWheelUpAbove = 0x77FFFF;
constexpr int64_t kWheelDownBelow = -0x770000;
constexpr double kDragStep = 42.0;

bool StrictlyBetween(int value, double low, double high) { return value > low && value < high; }

}  // namespace

ScrollDirection WheelDirection(int delta) {
    // A full notch is needed: 120 gives 0x780000 and scrolls up, while 119 gives 0x770000 and does
    // nothing.
    const int64_t wordParameter = static_cast<int64_t>(delta) * 0x10000;
    if (wordParameter > kWheelUpAbove) return ScrollDirection::Up;
    if (wordParameter < kWheelDownBelow) return ScrollDirection::Down;
    return ScrollDirection::None;
}

PressZone PressZoneAt(int x, int y, double scaleX, double scaleY) {
    if (StrictlyBetween(x, 480 * scaleX, 540 * scaleX)) {
        if (StrictlyBetween(y, 100 * scaleY, 120 * scaleY)) return PressZone::ScrollUp;
        if (StrictlyBetween(y, 410 * scaleY, 430 * scaleY)) return PressZone::ScrollDown;
    }
    // The arrow columns lie inside this range, so a press between the two arrows still starts a
    // drag.
    if (x >= 370 * scaleX && x <= 600 * scaleX) return PressZone::Drag;
    return PressZone::Elsewhere;
}

ScrollDirection MenuDrag::MoveTo(int y, double scaleY) {
    if (!dragY_) return ScrollDirection::None;
    const double step = kDragStep * scaleY;
    if (*dragY_ - y >= step) {
        dragY_ = y;
        return ScrollDirection::Down;
    }
    if (y - *dragY_ >= step) {
        dragY_ = y;
        return ScrollDirection::Up;
    }
    return ScrollDirection::None;
}

}  // namespace voxmenu
