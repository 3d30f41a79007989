// The magic garden. The background is the garden in the early morning with its
// flowers closed into buds; picture 0 is the same garden when the voice has
// woken it: the flowers open wide and smile, butterflies and sparkles fly.
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "kit/Palette.h"
#include "kit/SceneStates.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Where the grass begins. The fence and the trees are placed from it, but the flower bed and the
// flowers have fixed heights of their own.
constexpr qreal kHorizon = 318;

// The base is the foot of the stem in the bed, and the height is measured upwards from it. Leaves,
// bud and bloom all take their size from the height.
struct GardenFlower {
    QPointF base;
    qreal height;
    QColor petals;
    qreal lean;  // sideways shift of the head, design pixels
};
// The order is the painting order: six tall flowers first, then three short ones whose feet are
// lower in the picture, so they stand in front. The bases must stay within the bed, y 470 to 560.
const GardenFlower kFlowers[] = {
    {{95, 520}, 215, kit::kRed, -10},    {{215, 500}, 260, kit::kYellow, 6},
    {{335, 528}, 200, kit::kViolet, -4}, {{455, 505}, 270, kit::kPink, 8},
    {{575, 525}, 210, kit::kOrange, -6}, {{695, 508}, 250, kit::kBlue, 4},
    {{160, 540}, 120, kit::kPink, 3},    {{400, 542}, 110, kit::kYellow, -3},
    {{640, 540}, 118, kit::kRed, 2},
};

// The point where stem and flower meet; y grows downwards, so the height is subtracted. The first
// flower, at 95, 520 with height 215 and lean -10, has its head at 85, 305.
QPointF HeadOf(const GardenFlower& f) { return f.base + QPointF(f.lean, -f.height); }

// The stem first bends away from the lean and then comes up to the head vertically, because the
// second control point lies straight below it. Stroking the same path twice, 9 and then 5.5 wide,
// leaves a dark rim.
void DrawStem(QPainter& p, const GardenFlower& f) {
    const QPointF head = HeadOf(f);
    QPainterPath stem;
    stem.moveTo(f.base);
    stem.cubicTo(f.base + QPointF(-f.lean, -f.height * 0.4), head + QPointF(0, f.height * 0.4),
                 head);
    p.setBrush(Qt::NoBrush);
    p.setPen(kit::Outline(9, kit::kOutline));
    p.drawPath(stem);
    p.setPen(kit::Outline(5.5, kit::kGrassDark));
    p.drawPath(stem);
    // The left leaf grows at 35 percent of the height and the right one at half, so they are not
    // level.
    for (int side : {-1, 1}) {
        const QPointF at = f.base + QPointF(f.lean * 0.2, -f.height * (side < 0 ? 0.35 : 0.5));
        QPainterPath leaf;
        leaf.moveTo(at);
        leaf.quadTo(at + QPointF(side * f.height * 0.18, -f.height * 0.16),
                    at + QPointF(side * f.height * 0.26, -f.height * 0.02));
        leaf.quadTo(at + QPointF(side * f.height * 0.12, f.height * 0.04), at);
        kit::DrawShape(p, leaf, kit::kGreen, 2.5);
    }
}

// A flower 200 high gets r = 24, so the bud's tip is 48 pixels above the head point and its foot
// 12 below. That foot covers the end of the stem, which must be drawn first.
void DrawBud(QPainter& p, const GardenFlower& f) {
    const QPointF c = HeadOf(f);
    const qreal r = 12 + f.height * 0.06;
    // A closed tulip-like bud: the petals folded to a point...
    QPainterPath bud;
    bud.moveTo(c + QPointF(0, r * 0.5));
    bud.cubicTo(c + QPointF(-r * 1.2, r * 0.2), c + QPointF(-r * 0.6, -r * 1.4),
                c + QPointF(0, -r * 2.0));
    bud.cubicTo(c + QPointF(r * 0.6, -r * 1.4), c + QPointF(r * 1.2, r * 0.2),
                c + QPointF(0, r * 0.5));
    kit::DrawShape(p, bud, kit::Shade(f.petals, 0.95), 2.5);
    p.setPen(kit::Outline(2.0, kit::Shade(f.petals, 0.6)));
    p.drawLine(c + QPointF(0, r * 0.3), c + QPointF(0, -r * 1.6));
    // ...held by two green sepals from below.
    for (int side : {-1, 1}) {
        // The side mirrors one shape. The sepals come after the bud so that they wrap over its
        // lower part.
        QPainterPath sepal;
        sepal.moveTo(c + QPointF(0, r * 0.6));
        sepal.quadTo(c + QPointF(side * r * 1.1, r * 0.3), c + QPointF(side * r * 0.75, -r * 0.9));
        sepal.quadTo(c + QPointF(side * r * 0.2, -r * 0.1), c + QPointF(0, r * 0.6));
        kit::DrawShape(p, sepal, kit::kGreen, 2.5);
    }
}

// Takes the centre and radius of the flower's yellow disc. Places and sizes are fractions of that
// radius, so the face fits any bloom, but the smile's line stays 2.5 wide.
void DrawFace(QPainter& p, const QPointF& c, qreal r) {
    p.setPen(Qt::NoPen);
    p.setBrush(kit::kOutline);
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.15), r * 0.11, r * 0.15);
    p.drawEllipse(c + QPointF(r * 0.35, -r * 0.15), r * 0.11, r * 0.15);
    p.setBrush(QColor(255, 140, 140, 170));
    p.drawEllipse(c + QPointF(-r * 0.6, r * 0.2), r * 0.16, r * 0.1);
    p.drawEllipse(c + QPointF(r * 0.6, r * 0.2), r * 0.16, r * 0.1);
    QPainterPath smile;
    smile.moveTo(c + QPointF(-r * 0.35, r * 0.2));
    smile.quadTo(c + QPointF(0, r * 0.62), c + QPointF(r * 0.35, r * 0.2));
    p.setBrush(Qt::NoBrush);
    p.setPen(kit::Outline(2.5, kit::kOutline));
    p.drawPath(smile);
}

// Nine petals, 40 degrees apart, each start 0.35 r from the centre and end at 1.3 r. The disc of
// radius 0.5 r is painted afterwards to hide their inner ends. A flower 200 high has r = 42 and
// petals reaching about 55 pixels.
void DrawBloom(QPainter& p, const GardenFlower& f) {
    const QPointF c = HeadOf(f);
    const qreal r = 22 + f.height * 0.1;
    constexpr int kPetals = 9;
    for (int i = 0; i < kPetals; ++i) {
        // Without the save and restore the turns would add up, and the disc and face below would
        // be drawn in the turned system.
        p.save();
        p.translate(c);
        p.rotate(360.0 * i / kPetals);
        // The gradient lies in the petal's own turned system, so every petal is darker inside and
        // lighter at its tip.
        QLinearGradient shade(QPointF(0, -r * 0.4), QPointF(0, -r * 1.25));
        shade.setColorAt(0, kit::Shade(f.petals, 0.92));
        shade.setColorAt(1, kit::Shade(f.petals, 1.25));
        kit::DrawEllipse(p, QRectF(-r * 0.36, -r * 1.3, r * 0.72, r * 0.95), shade, 2.5);
        p.restore();
    }
    kit::DrawEllipse(p, QRectF(c.x() - r * 0.5, c.y() - r * 0.5, r, r), kit::kYellow, 2.5);
    DrawFace(p, c, r * 0.5);
}

// The size is the width of one upper wing, so size 26 spans 52 pixels. The body goes on last and
// covers the seam where the wings meet.
void DrawButterfly(QPainter& p, const QPointF& c, qreal size, const QColor& wings) {
    for (int side : {-1, 1}) {
        kit::DrawEllipse(
            p, QRectF(c.x() + (side < 0 ? -size : 0), c.y() - size * 0.8, size, size * 0.85), wings,
            2.0);
        kit::DrawEllipse(
            p, QRectF(c.x() + (side < 0 ? -size * 0.75 : 0), c.y(), size * 0.75, size * 0.6),
            kit::Shade(wings, 1.2), 2.0);
    }
    kit::DrawEllipse(p, QRectF(c.x() - size * 0.12, c.y() - size * 0.7, size * 0.24, size * 1.3),
                     kit::kOutline, 0);
}

// The rails go first so the planks cover them. Planks are 24 wide and 38 apart, which leaves gaps
// of 14 where the rails show.
void DrawFence(QPainter& p) {
    const QColor wood = kit::Shade(kit::kCream, 0.97);
    p.fillRect(QRectF(0, kHorizon + 22, 800, 10), kit::Shade(wood, 0.85));
    p.fillRect(QRectF(0, kHorizon + 52, 800, 10), kit::Shade(wood, 0.85));
    for (qreal x = 6; x < 800; x += 38) {
        QPainterPath plank;
        plank.moveTo(x, kHorizon + 80);
        plank.lineTo(x, kHorizon + 8);
        plank.lineTo(x + 12, kHorizon - 6);
        plank.lineTo(x + 24, kHorizon + 8);
        plank.lineTo(x + 24, kHorizon + 80);
        plank.closeSubpath();
        kit::DrawShape(p, plank, wood, 2.0);
    }
}

// Both pictures share the clouds, grass, fence, trees and bed, so only the waking parts change
// between them. Only state 1 is awake. The painting order is the depth order, with the trees in
// front of the fence.
void DrawGardenScene(QPainter& p, int state) {
    const bool open = state == 1;
    const QRectF all(0, 0, 800, 600);
    if (open) {
        kit::DrawSky(p, all);
    } else {
        kit::DrawSky(p, all, QColor(168, 190, 222), QColor(236, 222, 232));
    }
    kit::DrawSun(p, open ? QPointF(120, 95) : QPointF(110, 250), open ? 58 : 44, open);
    kit::DrawCloud(p, QPointF(430, 90), 170);
    kit::DrawCloud(p, QPointF(620, 150), 120);
    kit::DrawGrass(p, all, kHorizon, 5);
    DrawFence(p);
    kit::DrawTree(p, QPointF(760, kHorizon + 60), 190);
    kit::DrawTree(p, QPointF(30, kHorizon + 70), 150, kit::Shade(kit::kGreen, 0.9));
    // A flower bed of soft earth holds the big flowers.
    QPainterPath bed;
    // The corner radius is half the bed's height, so its ends are full half circles.
    bed.addRoundedRect(QRectF(20, 470, 760, 90), 45, 45);
    kit::DrawShape(p, bed, kit::Shade(kit::kEarth, 1.1), 2.5);
    // Each flower is finished, stem and head, before the next, so a flower in front covers the
    // whole of one behind.
    for (const GardenFlower& f : kFlowers) {
        DrawStem(p, f);
        if (open) {
            DrawBloom(p, f);
        } else {
            DrawBud(p, f);
        }
    }
    // Whatever is painted below this point appears only in the awake garden.
    if (!open) return;
    DrawButterfly(p, QPointF(300, 150), 26, kit::kPink);
    DrawButterfly(p, QPointF(560, 260), 22, kit::kYellow);
    DrawButterfly(p, QPointF(760, 70), 20, kit::kViolet);
    for (const QPointF& at : {QPointF(150, 240), QPointF(395, 205), QPointF(520, 180),
                              QPointF(640, 330), QPointF(270, 290)})
        kit::DrawSparkle(p, at, 13, kit::kYellow);
}

}  // namespace

ORVENA_ASSETS(garden) {
    kit::AddScene(registry, "JPG\\Games\\Garden\\Garden_background.bmp", DrawGardenScene, 0);
    // State 1, the awake garden, goes into the file numbered 0.
    kit::AddScene(registry, "JPG\\Games\\Garden\\Garden_0.bmp", DrawGardenScene, 1);
}
