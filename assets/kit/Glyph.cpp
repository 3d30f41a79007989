/*
 * Paints a button face and lays a caller's icon over it: DrawGlyph fills the ground, draws the
 * bevelled box, then has MapIconGrid set the transform under which the icon callback runs.
 */
#include "Glyph.h"

#include "Shapes.h"

namespace kit {

// Changes the painter's transform without saving it, so callers must restore it. A 30x20 rect
// gives side 20, scale 0.2 and a start 5 pixels in from the left.
void MapIconGrid(QPainter& painter, const QRectF& rect) {
    const qreal side = std::min(rect.width(), rect.height());
    painter.translate(rect.center().x() - side / 2.0, rect.center().y() - side / 2.0);
    painter.scale(side / 100.0, side / 100.0);
}

QImage DrawGlyph(const QSize& size, bool pressed, const IconFunction& icon,
                 const GlyphStyle& style) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(style.ground);
    QPainter painter(&image);
    PreparePainter(painter);
    const QRectF face(1.0, 1.0, size.width() - 2.0, size.height() - 2.0);
    DrawBevelBox(painter, face, style.radius, pressed ? Shade(style.face, 0.85) : style.face,
                 pressed, 1.6);
    const qreal offset = pressed ? 1.0 : 0.0;
    const qreal inset = size.height() * 0.14;
    painter.save();
    // All four sides shift by the same offset, so a pressed icon moves without changing size.
    MapIconGrid(painter,
                face.adjusted(inset + offset, inset + offset, -inset + offset, -inset + offset));
    icon(painter);
    painter.restore();
    return image;
}

}  // namespace kit
