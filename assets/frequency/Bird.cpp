/*
 * Paints one bird back to front, so the order of the calls decides what hides what: tail and far
 * wing lie under the body, and the near wing goes on last, over body and head. Coordinates are
 * fractions of the sprite size, so one drawing serves sprites of different sizes, while outline
 * widths stay fixed in pixels. The plumage shades all derive from the single body colour passed
 * in.
 */
#include "Bird.h"

#include <QPainterPath>

#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace frequency {

void DrawFlyingBird(QPainter& p, const QSize& size, const QColor& body) {
    const qreal w = size.width();
    const qreal h = size.height();
    const QColor edge = kit::Shade(body, 0.45);
    // Tail at the right, the bird looks left.
    QPainterPath tail;
    tail.moveTo(w * 0.72, h * 0.62);
    tail.lineTo(w * 0.97, h * 0.5);
    tail.lineTo(w * 0.95, h * 0.8);
    tail.closeSubpath();
    kit::DrawShape(p, tail, kit::Shade(body, 0.85), 2.0, edge);
    // Far wing behind the body.
    QPainterPath far;
    far.moveTo(w * 0.5, h * 0.55);
    far.quadTo(w * 0.62, h * 0.1, w * 0.82, h * 0.05);
    far.quadTo(w * 0.72, h * 0.4, w * 0.62, h * 0.6);
    kit::DrawShape(p, far, kit::Shade(body, 0.75), 2.0, edge);
    // The highlight sits left of the body's middle and reaches the plain colour at 0.85w, beyond
    // the body's right edge at 0.78w.
    QRadialGradient shine(QPointF(w * 0.35, h * 0.5), w * 0.5);
    shine.setColorAt(0, kit::Shade(body, 1.35));
    shine.setColorAt(1, body);
    kit::DrawEllipse(p, QRectF(w * 0.12, h * 0.42, w * 0.66, h * 0.44), shine, 2.0, edge);
    // Head, eye and beak.
    kit::DrawEllipse(p, QRectF(w * 0.08, h * 0.3, w * 0.3, h * 0.4), kit::Shade(body, 1.1), 2.0,
                     edge);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::kOutline);
    // Both radii use the width, which keeps the eye round in a sprite that is not square.
    p.drawEllipse(QPointF(w * 0.2, h * 0.45), w * 0.035, w * 0.035);
    QPainterPath beak;
    beak.moveTo(w * 0.1, h * 0.46);
    beak.lineTo(w * 0.01, h * 0.55);
    beak.lineTo(w * 0.11, h * 0.6);
    beak.closeSubpath();
    kit::DrawShape(p, beak, kit::kYellow, 1.5, kit::Shade(kit::kOrange, 0.55));
    // Near wing raised over the body.
    QPainterPath wing;
    wing.moveTo(w * 0.36, h * 0.58);
    wing.quadTo(w * 0.42, h * 0.08, w * 0.66, h * 0.03);
    wing.quadTo(w * 0.6, h * 0.38, w * 0.58, h * 0.62);
    wing.closeSubpath();
    kit::DrawShape(p, wing, kit::Shade(body, 1.25), 2.0, edge);
}

}  // namespace frequency
