#pragma once
// What every control of the exercise windows carries beyond plain Qt: a Tag,
// fonts by the family names the windows use, and scaling by a factor.
#include <QFont>
#include <QString>

class QObject;
class QWidget;

namespace forms {

// Any widget can carry a Tag (an integer the window code uses as a marker).
int Tag(const QObject* object);
void SetTag(QObject* object, int tag);

// "Arial" and "Arial Unicode MS" are drawn with Liberation Sans (same metrics).
QFont MakeFont(const QString& family, int pixelSize, bool bold = false);
void InstallFontSubstitutions();

// Left, top, width, height and an explicitly set font pixel size multiplied by
// multiplier / divisor (truncated toward zero), for the control and all its
// descendants.
void ScaleBy(QWidget* control, int multiplier, int divisor);
// The same for the descendants only (a form keeps its position).
void ScaleChildren(QWidget* parent, int multiplier, int divisor);
// Only the widget's own explicitly set font.
void ScaleFontBy(QWidget* widget, int multiplier, int divisor);

// Hint shown on hover (tool tip) and the hand cursor of clickable controls.
void SetHint(QWidget* widget, const QString& hint);
void SetHandCursor(QWidget* widget);

}  // namespace forms
