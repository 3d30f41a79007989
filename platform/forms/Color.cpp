/*
 * Converts between packed colour integers and QColor, and writes such colours into a copy of a
 * widget's current palette, so that roles not named here keep theirs.
 */
#include "Color.h"

#include <QPalette>
#include <QWidget>

namespace forms {

QColor ToQColor(TColor color) {
    // Red is the low byte: 0x000080 gives QColor(128, 0, 0). Bits above 23 are ignored.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color) {
    return static_cast<TColor>(color.red()) | (static_cast<TColor>(color.green()) << 8) |
           (static_cast<TColor>(color.blue()) << 16);
}

void SetColor(QWidget* widget, TColor color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    palette.setColor(QPalette::Base, ToQColor(color));
    widget->setPalette(palette);
    // A plain child widget would otherwise not paint its Window colour.
    widget->setAutoFillBackground(true);
}

void SetFontColor(QWidget* widget, TColor color) {
    QPalette palette = widget->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, ToQColor(color));
    widget->setPalette(palette);
}

}  // namespace forms
