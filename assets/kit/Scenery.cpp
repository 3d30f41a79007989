/*
 * Paints landscape pieces and figures with the shared shape helpers. Parts of a figure are mostly
 * fractions of its size, so it scales as a whole, and they go down from back to front with joints
 * hidden under later parts. Nothing is kept between calls: random placement comes from a seed and
 * animation from a phase argument, so equal arguments give the same picture. Clouds, tree crowns
 * and puffs are merged into one path before they are outlined.
 */
#include "Scenery.h"

#include <QPainterPath>
#include <cmath>
#include <numbers>
#include <random>

#include "Shapes.h"

namespace kit {

void DrawSky(QPainter& painter, const QRectF& rect, const QColor& top, const QColor& horizon) {
    FillVerticalGradient(painter, rect, top, horizon);
}

void DrawGrass(QPainter& painter, const QRectF& rect, qreal horizonY, unsigned seed,
               const QColor& light, const QColor& dark) {
    // One generator feeds hills and tufts in sequence, so adding or moving a draw changes
    // everything random after it for the same seed.
    std::mt19937 generator(seed);
    std::uniform_real_distribution<qreal> unit(0.0, 1.0);
    // Two layers of hills: a darker one behind, a lighter one in front.
    for (int layer = 0; layer < 2; ++layer) {
        // With horizonY 400 and bottom 600 the rear hill has base 400 and amplitude 44, the front
        // one 450 and 32. The wave only lifts above the base, so the ridges stay between 356 and
        // 400 and between 418 and 450.
        const qreal base = horizonY + layer * (rect.bottom() - horizonY) * 0.25;
        const qreal amplitude = (rect.bottom() - horizonY) * (layer == 0 ? 0.22 : 0.16);
        const qreal phase = unit(generator) * 2.0 * std::numbers::pi;
        const qreal waves = 1.2 + unit(generator) * 1.3;
        QPainterPath hills;
        // The path runs 4 units past the sides and bottom so that those outlines fall outside
        // rect. Nothing is clipped here, so they show if the canvas goes on beyond it.
        hills.moveTo(rect.left() - 4, rect.bottom() + 4);
        constexpr int kSteps = 48;
        for (int i = 0; i <= kSteps; ++i) {
            const qreal x = rect.left() + rect.width() * i / kSteps;
            const qreal t = static_cast<qreal>(i) / kSteps;
            const qreal y =
                base -
                amplitude * (0.5 + 0.5 * std::sin(phase + t * waves * 2.0 * std::numbers::pi));
            hills.lineTo(x, y);
        }
        hills.lineTo(rect.right() + 4, rect.bottom() + 4);
        hills.closeSubpath();
        const QColor fill = layer == 0 ? dark : light;
        QLinearGradient gradient(0, base - amplitude, 0, rect.bottom());
        gradient.setColorAt(0.0, Shade(fill, 1.12));
        gradient.setColorAt(1.0, Shade(fill, 0.9));
        DrawShape(painter, hills, gradient, 2.5, Shade(dark, 0.6));
    }
    // Tufts scattered over the front hill.
    painter.save();
    painter.setPen(Outline(2.0, Shade(dark, 0.7)));
    // One tuft per 45 units of width, rounded down: 800 gives 17, and less than 45 gives none.
    const int tufts = static_cast<int>(rect.width() / 45.0);
    // Starts 35 percent down from the horizon, below the front hill's base line at 25 percent, so
    // each tuft is rooted on that hill.
    const qreal top = horizonY + (rect.bottom() - horizonY) * 0.35;
    for (int i = 0; i < tufts; ++i) {
        const qreal x = rect.left() + unit(generator) * rect.width();
        const qreal y = top + unit(generator) * (rect.bottom() - top - 6);
        const qreal h = 6.0 + unit(generator) * 6.0;
        painter.drawLine(QPointF(x, y), QPointF(x - 4, y - h));
        painter.drawLine(QPointF(x, y), QPointF(x, y - h * 1.2));
        painter.drawLine(QPointF(x, y), QPointF(x + 4, y - h));
    }
    painter.restore();
}

void DrawSun(QPainter& painter, const QPointF& centre, qreal radius, bool face) {
    painter.save();
    // Rays: rounded wedges between the disc and 1.5 radii.
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const qreal angle = 2.0 * std::numbers::pi * i / kRays;
        // Half the width of a ray. Rays are 30 degrees apart and this is 8.25 degrees, which
        // leaves gaps of 13.5 degrees between their bases.
        const qreal spread = std::numbers::pi / kRays * 0.55;
        QPainterPath ray;
        ray.moveTo(centre +
                   QPointF(std::cos(angle - spread), std::sin(angle - spread)) * radius * 1.05);
        ray.lineTo(centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 1.55);
        ray.lineTo(centre +
                   QPointF(std::cos(angle + spread), std::sin(angle + spread)) * radius * 1.05);
        ray.closeSubpath();
        DrawShape(painter, ray, kSunRay, 2.0, Shade(kOrange, 0.8));
    }
    QRadialGradient glow(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    glow.setColorAt(0.0, Shade(kSun, 1.4));
    glow.setColorAt(1.0, kSun);
    DrawEllipse(painter, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                glow, 2.5, Shade(kOrange, 0.75));
    if (face) {
        painter.setPen(Outline(std::max(2.0, radius * 0.07), kOutline));
        painter.setBrush(kOutline);
        const qreal eye = radius * 0.09;
        painter.drawEllipse(centre + QPointF(-radius * 0.33, -radius * 0.15), eye, eye * 1.3);
        painter.drawEllipse(centre + QPointF(radius * 0.33, -radius * 0.15), eye, eye * 1.3);
        painter.setBrush(Qt::NoBrush);
        // The arc goes from 200 to 340 degrees anticlockwise through 270, the bottom of the
        // ellipse, which makes a smile.
        painter.drawArc(QRectF(centre.x() - radius * 0.45, centre.y() - radius * 0.25, radius * 0.9,
                               radius * 0.75),
                        200 * 16, 140 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 140, 120, 120));
        painter.drawEllipse(centre + QPointF(-radius * 0.58, radius * 0.18), radius * 0.14,
                            radius * 0.1);
        painter.drawEllipse(centre + QPointF(radius * 0.58, radius * 0.18), radius * 0.14,
                            radius * 0.1);
    }
    painter.restore();
}

void DrawCloud(QPainter& painter, const QPointF& centre, qreal width) {
    const qreal h = width * 0.45;
    QPainterPath cloud;
    // Winding fill joins the overlapping pieces instead of cutting holes where they cross;
    // simplified then drops the inner edges, which would otherwise be outlined too.
    cloud.setFillRule(Qt::WindingFill);
    const QRectF base(centre.x() - width / 2, centre.y() - h * 0.05, width, h * 0.5);
    cloud.addRoundedRect(base, h * 0.25, h * 0.25);
    cloud.addEllipse(QPointF(centre.x() - width * 0.22, centre.y()), width * 0.2, h * 0.38);
    cloud.addEllipse(QPointF(centre.x() + 0.02 * width, centre.y() - h * 0.18), width * 0.24,
                     h * 0.5);
    cloud.addEllipse(QPointF(centre.x() + width * 0.26, centre.y() + h * 0.02), width * 0.18,
                     h * 0.34);
    const QPainterPath outline = cloud.simplified();
    // The limits follow the shape: the middle bump tops out 0.68 h above the centre, and the base
    // box ends 0.45 h below it.
    QLinearGradient gradient(0, centre.y() - h * 0.7, 0, centre.y() + h * 0.45);
    gradient.setColorAt(0.0, kCloud);
    gradient.setColorAt(1.0, kCloudShade);
    DrawShape(painter, outline, gradient, 2.5, QColor(140, 170, 200));
}

// baseCentre is the foot of the trunk. At height 100 the trunk reaches 42 up and the crown's main
// ellipse comes down to 40.6, so the crown, painted second, hides the trunk's top. The crown
// itself ends at 94.6.
void DrawTree(QPainter& painter, const QPointF& baseCentre, qreal height, const QColor& crown) {
    const qreal trunkWidth = height * 0.14;
    const qreal trunkHeight = height * 0.42;
    DrawRoundedBox(painter,
                   QRectF(baseCentre.x() - trunkWidth / 2, baseCentre.y() - trunkHeight, trunkWidth,
                          trunkHeight),
                   trunkWidth * 0.3, kWood, 2.5, Shade(kWood, 0.5));
    QPainterPath leaves;
    leaves.setFillRule(Qt::WindingFill);
    const qreal r = height * 0.27;
    const QPointF c(baseCentre.x(), baseCentre.y() - height + r * 1.2);
    leaves.addEllipse(c, r, r);
    leaves.addEllipse(c + QPointF(-r * 0.7, r * 0.55), r * 0.75, r * 0.7);
    leaves.addEllipse(c + QPointF(r * 0.7, r * 0.55), r * 0.75, r * 0.7);
    QRadialGradient gradient(c - QPointF(r * 0.4, r * 0.4), r * 2.0);
    gradient.setColorAt(0.0, Shade(crown, 1.25));
    gradient.setColorAt(1.0, Shade(crown, 0.85));
    DrawShape(painter, leaves.simplified(), gradient, 2.5, Shade(crown, 0.5));
}

void DrawFlower(QPainter& painter, const QPointF& baseCentre, qreal height, const QColor& petals) {
    // The fractions add up to the full height: 0.72 to the head, 0.16 to a petal's centre and 0.12
    // for the petal's radius, so the top petal ends at height, before its outline.
    const QPointF head(baseCentre.x(), baseCentre.y() - height * 0.72);
    painter.save();
    painter.setPen(Outline(std::max(2.0, height * 0.06), Shade(kGrassDark, 0.7)));
    painter.drawLine(baseCentre, head);
    painter.restore();
    const qreal r = height * 0.16;
    // Starts at the top and steps 72 degrees. Neighbouring petals overlap, and the yellow centre
    // drawn last covers their inner ends.
    for (int i = 0; i < 5; ++i) {
        const qreal angle = 2.0 * std::numbers::pi * i / 5 - std::numbers::pi / 2;
        const QPointF at = head + QPointF(std::cos(angle), std::sin(angle)) * r;
        DrawEllipse(painter, QRectF(at.x() - r * 0.75, at.y() - r * 0.75, r * 1.5, r * 1.5), petals,
                    2.0, Shade(petals, 0.55));
    }
    DrawEllipse(painter, QRectF(head.x() - r * 0.6, head.y() - r * 0.6, r * 1.2, r * 1.2), kYellow,
                2.0, Shade(kOrange, 0.7));
}

// size is the diameter of the round body only. For size 100 the tail reaches 77.5 to the left, the
// beak 67.5 to the right and the feet 60 down, before outlines.
void DrawSongbird(QPainter& painter, const QPointF& centre, qreal size, const QColor& body,
                  bool singing) {
    const qreal r = size / 2.0;
    const QColor edge = Shade(body, 0.45);
    // Tail behind the body.
    QPainterPath tail;
    tail.moveTo(centre + QPointF(-r * 0.7, -r * 0.1));
    tail.lineTo(centre + QPointF(-r * 1.55, -r * 0.65));
    tail.lineTo(centre + QPointF(-r * 1.45, r * 0.15));
    tail.closeSubpath();
    DrawShape(painter, tail, Shade(body, 0.85), 2.5, edge);
    // Legs.
    painter.save();
    painter.setPen(Outline(2.5, Shade(kOrange, 0.6)));
    // Both legs start inside the body's circle and are painted before it, so their tops are
    // hidden.
    painter.drawLine(centre + QPointF(-r * 0.25, r * 0.85), centre + QPointF(-r * 0.3, r * 1.2));
    painter.drawLine(centre + QPointF(r * 0.2, r * 0.85), centre + QPointF(r * 0.25, r * 1.2));
    painter.restore();
    QRadialGradient gradient(centre - QPointF(r * 0.4, r * 0.5), r * 1.6);
    gradient.setColorAt(0.0, Shade(body, 1.35));
    gradient.setColorAt(1.0, body);
    DrawEllipse(painter, QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), gradient, 2.5, edge);
    // Belly and wing.
    DrawEllipse(painter, QRectF(centre.x() - r * 0.35, centre.y() - r * 0.05, r * 1.05, r * 0.85),
                Shade(body, 1.6), 0);
    QPainterPath wing;
    wing.moveTo(centre + QPointF(-r * 0.55, -r * 0.05));
    wing.quadTo(centre + QPointF(-r * 0.1, -r * 0.35), centre + QPointF(r * 0.15, r * 0.2));
    wing.quadTo(centre + QPointF(-r * 0.35, r * 0.55), centre + QPointF(-r * 0.55, -r * 0.05));
    DrawShape(painter, wing, Shade(body, 0.8), 2.0, edge);
    // Beak: open when singing.
    const QPointF beak = centre + QPointF(r * 0.9, -r * 0.2);
    QPainterPath upper;
    upper.moveTo(beak + QPointF(-r * 0.08, -r * 0.18));
    // Singing lifts the tip from 0.02 r below the beak's anchor to 0.12 r above it. The lower half
    // is drawn only then, with its tip 0.2 r below the anchor.
    upper.lineTo(beak + QPointF(r * 0.45, singing ? -r * 0.12 : r * 0.02));
    upper.lineTo(beak + QPointF(-r * 0.02, r * 0.02));
    upper.closeSubpath();
    DrawShape(painter, upper, kYellow, 2.0, Shade(kOrange, 0.55));
    if (singing) {
        QPainterPath lower;
        lower.moveTo(beak + QPointF(-r * 0.02, r * 0.06));
        lower.lineTo(beak + QPointF(r * 0.35, r * 0.2));
        lower.lineTo(beak + QPointF(-r * 0.08, r * 0.2));
        lower.closeSubpath();
        DrawShape(painter, lower, kYellow, 2.0, Shade(kOrange, 0.55));
    }
    // Eye with a shine, and a rosy cheek.
    const QPointF eye = centre + QPointF(r * 0.45, -r * 0.42);
    DrawEllipse(painter, QRectF(eye.x() - r * 0.14, eye.y() - r * 0.17, r * 0.28, r * 0.34),
                kOutline, 0);
    DrawEllipse(painter, QRectF(eye.x() - r * 0.02, eye.y() - r * 0.12, r * 0.09, r * 0.09),
                Qt::white, 0);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 120, 120, 110));
    painter.drawEllipse(centre + QPointF(r * 0.55, -r * 0.05), r * 0.16, r * 0.11);
    painter.restore();
}

void DrawNote(QPainter& painter, const QPointF& centre, qreal size, const QColor& colour,
              qreal tiltDegrees) {
    painter.save();
    // Moving the origin first makes the tilt turn around centre; the other way round the note
    // would swing about the canvas origin.
    painter.translate(centre);
    painter.rotate(tiltDegrees);
    const QColor edge = Shade(colour, 0.45);
    const qreal s = size;
    painter.setPen(Outline(std::max(2.0, s * 0.08), edge));
    painter.drawLine(QPointF(s * 0.18, s * 0.3), QPointF(s * 0.18, -s * 0.5));
    QPainterPath flag;
    flag.moveTo(s * 0.18, -s * 0.5);
    flag.quadTo(s * 0.5, -s * 0.35, s * 0.45, -s * 0.05);
    flag.quadTo(s * 0.4, -s * 0.25, s * 0.18, -s * 0.28);
    DrawShape(painter, flag, colour, 2.0, edge);
    // Adds to the tilt and is meant for the head alone, so the head must stay last. The turn also
    // carries its middle from x -0.04 s to about 0.08 s, and the stem at 0.18 s still meets it.
    painter.rotate(-20);
    DrawEllipse(painter, QRectF(-s * 0.25, s * 0.18, s * 0.42, s * 0.3), colour, 2.0, edge);
    painter.restore();
}

void DrawRainbow(QPainter& painter, const QPointF& centre, qreal radius, qreal bandWidth) {
    const QColor bands[] = {kRed, kOrange, kYellow, kGreen, kBlue, kViolet};
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // radius is the outer edge, while a pen is centred on its path. With radius 100 and bandWidth
    // 10 the arcs run at 95, 85 and so on down to 45, and the inner edge is at 40; radius has to
    // exceed six bands.
    qreal r = radius - bandWidth / 2.0;
    for (const QColor& band : bands) {
        QPen pen(Shade(band, 1.25), bandWidth);
        // QPen's default square cap would extend each foot below the horizontal through centre.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, 180 * 16);
        r -= bandWidth;
    }
    painter.restore();
}

void DrawNightSky(QPainter& painter, const QRectF& rect, unsigned seed, int stars) {
    FillVerticalGradient(painter, rect, QColor(16, 20, 64), QColor(60, 52, 120));
    std::mt19937 generator(seed);
    std::uniform_real_distribution<qreal> unit(0.0, 1.0);
    for (int i = 0; i < stars; ++i) {
        const QPointF at(rect.left() + unit(generator) * rect.width(),
                         rect.top() + unit(generator) * rect.height());
        const qreal r = 1.2 + unit(generator) * 2.2;
        // r lies between 1.2 and 3.4, so nearly one star in five becomes a sparkle. Its radius of
        // 6.6 to 7.5 stays under the 8 above which DrawSparkle asks for a 2.0 outline.
        if (r > 3.0) {
            DrawSparkle(painter, at, r * 2.2, QColor(255, 246, 190));
        } else {
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 230, 150 + static_cast<int>(unit(generator) * 100)));
            painter.drawEllipse(at, r, r);
            painter.restore();
        }
    }
}

void DrawSea(QPainter& painter, const QRectF& rect, qreal waterY, double phase,
             const QColor& water) {
    const QRectF sea(rect.left(), waterY, rect.width(), rect.bottom() - waterY);
    FillVerticalGradient(painter, sea, Shade(water, 1.2), Shade(water, 0.75));
    painter.save();
    painter.setClipRect(sea);
    painter.setBrush(Qt::NoBrush);
    const int rows = std::max(1, static_cast<int>(sea.height() / 28));
    for (int row = 0; row < rows; ++row) {
        const qreal y = waterY + 10 + row * sea.height() / rows;
        const qreal length = 36 + row * 8;
        // The shift is counted in periods of twice the length, an arc and an equal gap, so a phase
        // one higher gives the same picture and frames from 0 to 1 loop.
        const qreal shift = (phase + row * 0.37) * length * 2;
        painter.setPen(Outline(2.5, QColor(255, 255, 255, 150 - row * 10)));
        // With a phase from 0 up, the first arc starts at most one period left of rect, so none is
        // missing at the left edge; the clip removes the overhang.
        for (qreal x = rect.left() - length * 2 + std::fmod(shift, length * 2); x < rect.right();
             x += length * 2) {
            painter.drawArc(QRectF(x, y, length, length * 0.35), 20 * 16, 140 * 16);
        }
    }
    painter.restore();
    // The waterline lies on the clip's upper edge; drawing it after restore keeps the upper half
    // of its stroke.
    painter.save();
    painter.setPen(Outline(2.5, Shade(water, 0.5)));
    painter.drawLine(QPointF(rect.left(), waterY), QPointF(rect.right(), waterY));
    painter.restore();
}

void DrawFlame(QPainter& painter, const QPointF& baseCentre, qreal height, double phase) {
    // Three nested tongues; each sways with its own phase so frames differ.
    const QColor colours[] = {kRed, kOrange, kYellow};
    for (int layer = 0; layer < 3; ++layer) {
        // At height 100 the tongues are 100, 75 and 50 tall, with w 42, 32 and 22. All share
        // baseCentre, and only the tip sways, by at most 0.35 w, so the foot stays still between
        // frames.
        const qreal h = height * (1.0 - layer * 0.25);
        const qreal w = height * (0.42 - layer * 0.1);
        const qreal sway = std::sin(2.0 * std::numbers::pi * (phase + layer * 0.21)) * w * 0.35;
        const QPointF tip = baseCentre + QPointF(sway, -h);
        QPainterPath tongue;
        tongue.moveTo(baseCentre + QPointF(0, 0));
        tongue.cubicTo(baseCentre + QPointF(-w * 1.1, -h * 0.05),
                       baseCentre + QPointF(-w * 0.7, -h * 0.6), tip);
        tongue.cubicTo(baseCentre + QPointF(w * 0.7, -h * 0.6),
                       baseCentre + QPointF(w * 1.1, -h * 0.05), baseCentre);
        tongue.closeSubpath();
        DrawShape(painter, tongue, colours[layer], layer == 0 ? 2.5 : 0.0, Shade(kRed, 0.55));
    }
}

void DrawSparkle(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour) {
    QPainterPath sparkle;
    const qreal r = radius;
    const qreal waist = radius * 0.22;
    sparkle.moveTo(centre + QPointF(0, -r));
    // The control point close to the centre pulls each side inwards: halfway along it passes 0.36
    // r from both axes, where a straight side would be at 0.5 r.
    sparkle.quadTo(centre + QPointF(waist, -waist), centre + QPointF(r, 0));
    sparkle.quadTo(centre + QPointF(waist, waist), centre + QPointF(0, r));
    sparkle.quadTo(centre + QPointF(-waist, waist), centre + QPointF(-r, 0));
    sparkle.quadTo(centre + QPointF(-waist, -waist), centre + QPointF(0, -r));
    sparkle.closeSubpath();
    DrawShape(painter, sparkle, colour, radius > 8 ? 2.0 : 0.0, Shade(colour, 0.55));
}

void DrawPuff(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour) {
    QPainterPath puff;
    puff.setFillRule(Qt::WindingFill);
    // The lobes reach beyond radius sideways, 1.15 times to the left and 1.2 to the right, but
    // only 0.95 up and 0.8 down.
    puff.addEllipse(centre, radius, radius * 0.8);
    puff.addEllipse(centre + QPointF(-radius * 0.6, radius * 0.15), radius * 0.55, radius * 0.5);
    puff.addEllipse(centre + QPointF(radius * 0.6, radius * 0.1), radius * 0.6, radius * 0.5);
    puff.addEllipse(centre + QPointF(radius * 0.1, -radius * 0.5), radius * 0.55, radius * 0.45);
    QRadialGradient gradient(centre - QPointF(radius * 0.3, radius * 0.4), radius * 1.6);
    gradient.setColorAt(0.0, Qt::white);
    gradient.setColorAt(1.0, colour);
    DrawShape(painter, puff.simplified(), gradient, 2.5, Shade(colour, 0.65));
}

}  // namespace kit
