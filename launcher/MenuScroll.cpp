/*
 * Moves the menu one title, testing the end being left before first_ changes and the end reached
 * afterwards; with 32 titles first_ stops at 27.
 */
#include "MenuScroll.h"

namespace voxmenu {

ScrollStep MenuScroll::Down() {
    ScrollStep step;
    if (AtBottom()) return step;
    if (AtTop()) step.topPicture = kChevUp;
    ++first_;
    if (AtBottom()) step.downPicture = kChevDownDisabled;
    step.moved = true;
    return step;
}

ScrollStep MenuScroll::Up() {
    ScrollStep step;
    if (AtTop()) return step;
    if (AtBottom()) step.downPicture = kChevDown;
    --first_;
    if (AtTop()) step.topPicture = kChevUpDisabled;
    step.moved = true;
    return step;
}

}  // namespace voxmenu
