#pragma once
// The look of the launcher's switches: off is an empty pale box with the
// glyph greyed, on a lit box with the glyph in colour and a green tick, so
// the two states differ at a glance. The signal-check item has the same box
// with its glyph in colour and no tick (it is an action, not a switch).
#include "platform/forms/Bitmap.h"

namespace voxmenu {

// Faces side by side in the speed button's order: up, disabled, down, down in a group.
inline constexpr int kSwitchFaces = 4;
forms::TBitmap SwitchFaces(const forms::TBitmap& glyph);

// The signal-check item: a microphone beside a level bar, size × size.
forms::TBitmap SignalCheckFace(int size);

}  // namespace voxmenu
