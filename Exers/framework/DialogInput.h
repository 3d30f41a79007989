#pragma once
// What the two tuning dialogs share: numbers read from their edits and the
// on-screen keyboard for an edit on a touch screen. UI thread only.
#include <QString>
#include <cstdint>

class QWidget;

namespace vox {

// The text as a whole number (blanks around it allowed), else fallback.
int32_t IntegerOr(const QString& text, int32_t fallback);

// Shows the on-screen keyboard modally with the text and prompt, placed as the
// calling exercise window places it (left edge of its 4:3 area, bottom of its
// 600-line design height, scaled by its vertical factor), and returns the
// edited text.
QString EditOnScreenKeyboard(QWidget* owner, int layout, const QString& text, const QString& prompt,
                             double scaleY, int32_t centerLeft);

}  // namespace vox
