#pragma once
// How presses, drags and the mouse wheel move the menu. Coordinates are
// pixels of the scaled window; the zones are given on the 800x600 design.
#include <optional>

namespace voxmenu {

enum class ScrollDirection { None, Up, Down };

// A wheel turn by Qt's angle delta (120 per notch away from the user). The
// rule is that of the wheel message's word parameter, delta in its high word.
ScrollDirection WheelDirection(int delta);

enum class PressZone { ScrollUp, ScrollDown, Drag, Elsewhere };

// What a press on the background at (x, y) does.
PressZone PressZoneAt(int x, int y, double scaleX, double scaleY);

// The hand cursor shows over the two scroll zones.
inline bool IsScrollZone(PressZone zone) {
    return zone == PressZone::ScrollUp || zone == PressZone::ScrollDown;
}

// Dragging the menu: every 42 design pixels of movement scroll one title,
// the titles following the pointer.
class MenuDrag {
public:
    void Start(int y) { dragY_ = y; }
    void End() { dragY_.reset(); }
    bool Active() const { return dragY_.has_value(); }
    std::optional<int> DragY() const { return dragY_; }

    // A move to y while dragging; the drag point follows after each step.
    ScrollDirection MoveTo(int y, double scaleY);

private:
    std::optional<int> dragY_;
};

}  // namespace voxmenu
