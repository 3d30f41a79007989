/*
 * Turns colours, sizes and rectangles into painter calls and paths. The box and ellipse helpers
 * build a path and pass it to DrawShape, which sets brush and pen between save and restore; the
 * bevelled box then lays a shadow or a shine over that. Star, heart and arrow helpers only return
 * a path, so the caller chooses how to paint it. PreparePainter is the one helper whose settings
 * stay on the painter.
 */
#include "Shapes.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace kit {

QPen Outline(qreal width, const QColor& colour) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Factor 1 keeps the colour, 2 or more gives white, 0 or less gives black. At 1.35 a channel of
// 0.4 moves 35% of the way to 1 and becomes 0.61; at 0.82 it becomes 0.328. Alpha is not carried
// over, so the result is opaque.
QColor Shade(const QColor& colour, qreal factor) {
    if (factor >= 1.0) {
        // Lighten towards white so saturated colours do not clip to one hue.
        const qreal t = std::min(1.0, factor - 1.0);
        return QColor::fromRgbF(colour.redF() + (1.0 - colour.redF()) * t,
                                colour.greenF() + (1.0 - colour.greenF()) * t,
                                colour.blueF() + (1.0 - colour.blueF()) * t);
    }
    const qreal f = std::max(0.0, factor);
    return QColor::fromRgbF(colour.redF() * f, colour.greenF() * f, colour.blueF() * f);
}

QFont Font(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// No save here: the hints must last for the drawing that follows, and the other helpers do not set
// them.
void PreparePainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void FillVerticalGradient(QPainter& painter, const QRectF& rect, const QColor& top,
                          const QColor& bottom) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    painter.fillRect(rect, gradient);
}

void FillRadialGradient(QPainter& painter, const QRectF& rect, const QColor& centre,
                        const QColor& edge) {
    // Half the longer side: in a 200x100 rect the radius is 100, so the corners, about 112 away,
    // get the plain edge colour, while the middle of the top edge is only halfway to it.
    QRadialGradient gradient(rect.center(), std::max(rect.width(), rect.height()) / 2.0);
    gradient.setColorAt(0.0, centre);
    gradient.setColorAt(1.0, edge);
    painter.fillRect(rect, gradient);
}

void DrawShape(QPainter& painter, const QPainterPath& path, const QBrush& fill, qreal outlineWidth,
               const QColor& outline) {
    painter.save();
    painter.setBrush(fill);
    if (outlineWidth > 0.0) {
        painter.setPen(Outline(outlineWidth, outline));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.drawPath(path);
    painter.restore();
}

void DrawRoundedBox(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& fill,
                    qreal outlineWidth, const QColor& outline) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    DrawShape(painter, path, fill, outlineWidth, outline);
}

void DrawEllipse(QPainter& painter, const QRectF& rect, const QBrush& fill, qreal outlineWidth,
                 const QColor& outline) {
    QPainterPath path;
    path.addEllipse(rect);
    DrawShape(painter, path, fill, outlineWidth, outline);
}

// Light falls from above: a raised face runs from light to dark, a pressed one from dark to light.
// The outline is a darker shade of the face in both states.
void DrawBevelBox(QPainter& painter, const QRectF& rect, qreal radius, const QColor& face,
                  bool pressed, qreal outlineWidth) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, pressed ? Shade(face, 0.82) : Shade(face, 1.35));
    gradient.setColorAt(0.55, pressed ? Shade(face, 0.92) : face);
    gradient.setColorAt(1.0, pressed ? Shade(face, 1.1) : Shade(face, 0.82));
    DrawRoundedBox(painter, rect, radius, gradient, outlineWidth, Shade(face, 0.45));
    if (pressed) {
        // A shadow along the top edge: the face sits below the rim.
        painter.save();
        // The clip keeps the thick stroke, 4 px for a box 50 px high, inside the rounded corners;
        // restore then brings back the caller's clip.
        QPainterPath clip;
        clip.addRoundedRect(rect, radius, radius);
        painter.setClipPath(clip);
        painter.setPen(QPen(QColor(0, 0, 0, 70), std::max(2.0, rect.height() * 0.08)));
        painter.drawLine(QPointF(rect.left(), rect.top() + outlineWidth),
                         QPointF(rect.right(), rect.top() + outlineWidth));
        painter.restore();
    } else {
        const QRectF shine(rect.left() + rect.width() * 0.12, rect.top() + rect.height() * 0.08,
                           rect.width() * 0.76, rect.height() * 0.28);
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 110));
        painter.drawRoundedRect(shine, shine.height() / 2.0, shine.height() / 2.0);
        painter.restore();
    }
}

// Corners alternate between the outer and inner radius at equal angles. Five points make 10
// corners 36 degrees apart, and a rotation of -90 puts the first tip at the top, as y grows
// downwards. Zero points gives an empty path.
QPainterPath StarPath(const QPointF& centre, qreal outerRadius, qreal innerRatio, int points,
                      qreal rotationDegrees) {
    QPainterPath path;
    const int corners = points * 2;
    for (int i = 0; i < corners; ++i) {
        const qreal radius = (i % 2 == 0) ? outerRadius : outerRadius * innerRatio;
        const qreal angle = (rotationDegrees + 180.0 * i / points) * std::numbers::pi / 180.0;
        const QPointF corner(centre.x() + radius * std::cos(angle),
                             centre.y() + radius * std::sin(angle));
        if (i == 0) {
            path.moveTo(corner);
        } else {
            path.lineTo(corner);
        }
    }
    path.closeSubpath();
    return path;
}

// One closed outline from the notch round the left lobe to the bottom tip, then back up through
// mirrored control points; change both halves together to keep it symmetric.
QPainterPath HeartPath(const QRectF& r) {
    QPainterPath path;
    const qreal x = r.left(), y = r.top(), w = r.width(), h = r.height();
    path.moveTo(x + w * 0.5, y + h * 0.28);
    path.cubicTo(x + w * 0.5, y, x, y, x, y + h * 0.32);
    path.cubicTo(x, y + h * 0.62, x + w * 0.35, y + h * 0.78, x + w * 0.5, y + h);
    path.cubicTo(x + w * 0.65, y + h * 0.78, x + w, y + h * 0.62, x + w, y + h * 0.32);
    path.cubicTo(x + w, y, x + w * 0.5, y, x + w * 0.5, y + h * 0.28);
    path.closeSubpath();
    return path;
}

QPainterPath ArrowPath(const QPointF& centre, qreal length, qreal bodyWidth, qreal headWidth,
                       qreal angleDegrees) {
    // Built pointing right around the origin, then turned into place.
    const qreal half = length / 2.0;
    // The head takes at most 55% of the length, so a short arrow keeps a shaft: length 40 and head
    // width 40 give 22, not 36.
    const qreal headLength = std::min(length * 0.55, headWidth * 0.9);
    QPainterPath path;
    path.moveTo(-half, -bodyWidth / 2.0);
    path.lineTo(half - headLength, -bodyWidth / 2.0);
    path.lineTo(half - headLength, -headWidth / 2.0);
    path.lineTo(half, 0.0);
    path.lineTo(half - headLength, headWidth / 2.0);
    path.lineTo(half - headLength, bodyWidth / 2.0);
    path.lineTo(-half, bodyWidth / 2.0);
    path.closeSubpath();
    QTransform transform;
    // Qt applies the later call to the points first: they turn about the origin, then move to
    // centre. Swapped, the arrow would swing away from centre.
    transform.translate(centre.x(), centre.y());
    transform.rotate(angleDegrees);
    return transform.map(path);
}

void DrawText(QPainter& painter, const QRectF& rect, const QString& text, int pixelSize,
              const QColor& colour, bool bold, int alignment) {
    painter.save();
    painter.setFont(Font(pixelSize, bold));
    painter.setPen(colour);
    painter.drawText(rect, alignment, text);
    painter.restore();
}

void DrawOutlinedText(QPainter& painter, const QRectF& rect, const QString& text, int pixelSize,
                      const QColor& fill, const QColor& halo, qreal haloWidth, bool bold) {
    const QFont font = Font(pixelSize, bold);
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    // Text is placed by its baseline: with ascent 30 and descent 8 it lies 11 below the centre,
    // leaving 19 on either side. The single line is not wrapped or cut to rect.
    const QPointF origin(rect.center().x() - width / 2.0,
                         rect.center().y() + (metrics.ascent() - metrics.descent()) / 2.0);
    QPainterPath path;
    path.addText(origin, font, text);
    painter.save();
    // A stroke straddles the glyph edge, so the pen is twice haloWidth. The fill must come second
    // to cover the inner half, or the halo would thin the letters.
    QPen pen(halo, haloWidth * 2.0);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(path, pen);
    painter.fillPath(path, fill);
    painter.restore();
}

}  // namespace kit
