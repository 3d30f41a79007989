#pragma once
// The controls of the base exercise window as the designer laid them out:
// the picture area, the bottom bar's buttons and setting panels, the
// on-screen key images, the run-time panel, the text field and the debug
// log, with their design places, hints, tags and embedded pictures, and
// their events wired to the window's handlers. UI thread only.
#include "platform/forms/Color.h"

class TGameForm;

// Colour of the text field (the form library's blue-green-red order).
inline constexpr forms::TColor kMemoColor = 0xC2CCD3;

// Creates every published control of the window as a child of it.
void CreateGameFormControls(TGameForm& form);
