#pragma once
// The screen the exercise windows fill. Tools may fix a size (a picture of a
// window rendered offscreen at 1024x768, say).
#include <QRect>

namespace forms {

QRect ScreenGeometry();
int ScreenWidth();
int ScreenHeight();
// width or height <= 0 returns to the real screen.
void SetScreenSizeOverride(int width, int height);

}  // namespace forms
