/*
 * Draws the launcher's button images in code: a strip of switch faces made from a glyph, and a
 * single face with a microphone and bars. Both fill an image with the key colour, draw a box that
 * leaves the corners uncovered, and hand the image to a TBitmap once painting has ended. Sizes are
 * fractions of the box or of a 32-unit grid, so the drawings scale.
 */
#include "SwitchFaces.h"

#include <QPainter>
#include <QPainterPath>

namespace voxmenu {
namespace {

const QColor kOffBox(246, 243, 236);
const QColor kOffRim(170, 164, 152);
const QColor kOnBox(255, 236, 150);
const QColor kOnRim(214, 140, 30);
const QColor kTick(40, 150, 50);
const QColor kOutline(90, 50, 30);
// The button's transparent colour (its bottom-left pixel): the corners outside the box.
const QColor kKey(255, 0, 255);

QImage Greyed(const QImage& glyph) {
    // The loop reads pixels as QRgb, which needs this 32-bit format. Its colours are not
    // premultiplied, so a grey may exceed its alpha.
    QImage grey = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Squeezes brightness into 150 to 235: black becomes 150, white 150 + 85. Opaque
            // pixels drop to alpha 170, and clear ones stay clear.
            const int g = 150 + qGray(line[x]) / 3;
            line[x] = qRgba(g, g, g, qAlpha(line[x]) * 2 / 3);
        }
    }
    return grey;
}

// Without smoothing, so the corners keep the exact transparent colour.
void DrawBox(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& rim) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(rim, std::max(2.0, box.width() / 14)));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.width() / 6, box.width() / 6);
    painter.setRenderHint(QPainter::Antialiasing, true);
}

void DrawTick(QPainter& painter, const QRectF& box) {
    const double s = box.width();
    // The badge fills the bottom right 46% of the box, over the glyph, so it has to be drawn last.
    const QRectF badge(box.right() - s * 0.46, box.bottom() - s * 0.46, s * 0.46, s * 0.46);
    painter.setPen(QPen(Qt::white, s / 24));
    painter.setBrush(kTick);
    painter.drawEllipse(badge);
    QPainterPath tick;
    tick.moveTo(badge.left() + badge.width() * 0.24, badge.top() + badge.height() * 0.52);
    tick.lineTo(badge.left() + badge.width() * 0.43, badge.top() + badge.height() * 0.72);
    tick.lineTo(badge.left() + badge.width() * 0.78, badge.top() + badge.height() * 0.3);
    painter.setPen(QPen(Qt::white, s / 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

// One face: the box, the glyph inset in it, and the tick when on.
void DrawFace(QPainter& painter, const QRectF& frame, const QImage& glyph, bool on) {
    // A 32-pixel frame gives a box at 1 with side 29, the same as in SignalCheckFace.
    const QRectF box = frame.adjusted(1, 1, -2, -2);
    DrawBox(painter, box, on ? kOnBox : kOffBox, on ? kOnRim : kOffRim);
    const QRectF inner = box.adjusted(box.width() * 0.14, box.height() * 0.14, -box.width() * 0.14,
                                      -box.height() * 0.14);
    painter.drawImage(inner, on ? glyph : Greyed(glyph));
    if (on) DrawTick(painter, box);
}

// The glyph with its transparent colour cleared, as the button would paint it.
QImage Clear(const forms::TBitmap& glyph) {
    // SetTransparent changes the bitmap, so it is called on a copy and the caller's glyph is left
    // alone.
    forms::TBitmap copy = glyph;
    copy.SetTransparent(true);
    return copy.PaintImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

forms::TBitmap SwitchFaces(const forms::TBitmap& glyph) {
    // The glyph's height sets the side of every face, so a 32-pixel glyph gives a 128 by 32 strip.
    // An empty glyph gives boxes of 32 with nothing drawn inside.
    const int size = glyph.Empty() ? 32 : glyph.Height();
    QImage faces(size * kSwitchFaces, size, QImage::Format_ARGB32);
    faces.fill(kKey);
    const QImage clear = glyph.Empty() ? QImage() : Clear(glyph);
    QPainter painter(&faces);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Faces 0 and 1 (up, disabled) are drawn off, 2 and 3 (down) on.
    for (int face = 0; face < kSwitchFaces; ++face)
        DrawFace(painter, QRectF(face * size, 0, size, size), clear, face >= 2);
    painter.end();
    forms::TBitmap result;
    result.FromImage(faces);
    return result;
}

forms::TBitmap SignalCheckFace(int size) {
    QImage face(size, size, QImage::Format_ARGB32);
    face.fill(kKey);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, 1, size - 3, size - 3);
    DrawBox(painter, box, Qt::white, kOnRim);
    const double u = size / 32.0;
    // The microphone.
    painter.setPen(QPen(kOutline, 1.5 * u));
    painter.setBrush(QColor(120, 170, 230));
    painter.drawRoundedRect(QRectF(7 * u, 6 * u, 8 * u, 13 * u), 4 * u, 4 * u);
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right, so this is the
    // lower half of the circle. It ends at y = 23, where the stem begins.
    painter.drawArc(QRectF(4.5 * u, 10 * u, 13 * u, 13 * u), 180 * 16, 180 * 16);
    painter.drawLine(QPointF(11 * u, 23 * u), QPointF(11 * u, 26 * u));
    painter.drawLine(QPointF(7.5 * u, 26 * u), QPointF(14.5 * u, 26 * u));
    // The level bars, low to high.
    const QColor bars[] = {QColor(86, 170, 72), QColor(86, 170, 72), QColor(240, 180, 40)};
    for (int k = 0; k < 3; ++k) {
        // The bars are 6, 11 and 16 units high and share the bottom line y = 26 with the
        // microphone's foot.
        const double height = (6 + 5 * k) * u;
        painter.setPen(QPen(kOutline, 1.0 * u));
        painter.setBrush(bars[k]);
        painter.drawRect(QRectF((19 + 3.5 * k) * u, 26 * u - height, 2.6 * u, height));
    }
    painter.end();
    forms::TBitmap result;
    result.FromImage(face);
    return result;
}

}  // namespace voxmenu
