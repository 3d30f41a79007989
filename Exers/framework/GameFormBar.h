#pragma once
// The bottom bar of the exercise window and its function keys: which
// controls the button word shows, their places side by side in the bar, the
// keys F1 .. F12, and the steps of the three setting panels. UI thread only.
#include <QString>
#include <cstdint>

class TGameForm;

namespace vox {

// Control time and pause labels keep two characters: " 7", "10".
QString PaddedNumber(int value);
// A setting stepped by delta, wrapped past either end.
int Wrapped(int value, int delta, int low, int high);

// The controls the button word shows (SbContr while statistics are in
// use), and the on-screen key images of the keys word when its bit 15 sets
// on-screen input (onScreenInput).
void ApplyButtonWord(TGameForm& form, int32_t buttons, int16_t keys);
// The visible bar controls side by side, centred between design x 20 and
// 779, above the pictures; the overlays above them.
void LayOutBottomBar(TGameForm& form);
// F1 .. F10 run the base handlers of the controls whose bit is in
// buttonMask; F11 and F12 the window's own tuning dialogs.
void RunFunctionKey(TGameForm& form, int key, int32_t buttonMask);

}  // namespace vox
