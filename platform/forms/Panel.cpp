/*
 * Paints a panel as a filled rectangle with up to two nested bevels. The setters store a value and
 * schedule a repaint; paintEvent then draws the outer bevel and passes the rectangle left over to
 * the inner one. Both bevels share one width.
 */
#include "Panel.h"

#include <QPainter>

namespace forms {
namespace {
constexpr TColor kHighlight = 0xFFFFFF;
constexpr TColor kShadow = 0x808080;

// Draws one bevel inside rect and returns the rectangle left inside it.
QRect DrawBevel(QPainter& painter, QRect rect, TBevel bevel, int width) {
    if (bevel == TBevel::None) return rect;
    const QColor topLeft = ToQColor(bevel == TBevel::Raised ? kHighlight : kShadow);
    const QColor bottomRight = ToQColor(bevel == TBevel::Raised ? kShadow : kHighlight);
    // Each pass draws a one-pixel ring and shrinks the rectangle: width 2 on 100 x 50 leaves 96 x
    // 46. It stops early when a side is down to one pixel.
    for (int i = 0; i < width && rect.width() > 1 && rect.height() > 1; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
        painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
        // Drawn second, so this colour takes the top-right and bottom-left corners.
        painter.setPen(bottomRight);
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}
}  // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::SetColor(TColor color) {
    color_ = color;
    update();
}

void TPanel::SetBevelOuter(TBevel bevel) {
    bevelOuter_ = bevel;
    update();
}

void TPanel::SetBevelInner(TBevel bevel) {
    bevelInner_ = bevel;
    update();
}

void TPanel::SetBevelWidth(int width) {
    // Zero and negative widths become 1; a bevel is turned off with TBevel::None.
    bevelWidth_ = std::max(1, width);
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_));
    const QRect inside = DrawBevel(painter, rect(), bevelOuter_, bevelWidth_);
    DrawBevel(painter, inside, bevelInner_, bevelWidth_);
}

}  // namespace forms
