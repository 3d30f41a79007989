// The yellow submarine under the sea. It rises from the sandy bottom (its
// lowest line) toward the waves; an octopus the teacher places is the depth
// to reach.
#include <QPainterPath>

#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Paints an underwater scene and the two figures placed in it, and registers the three painters
// together with their picture sizes. The backdrop is built from back to front: water, light,
// waves, sand, then rocks, weed, fish and bubbles, so the order of calls decides what hides what.
// The submarine and octopus are drawn in their own small coordinates from the top left corner.
// Most positions are plain numbers laid out for the registered sizes, so a size cannot be changed
// without moving the shapes as well.
const QColor kDeep{20, 70, 140};
const QColor kShallow{90, 190, 230};
const QColor kSand{238, 214, 150};

// The point c is the middle of the body and size scales the whole fish. At size 44 the body is
// 48.4 long and the tail ends 37.4 behind c. Unmirrored, the fish looks right.
void DrawFish(QPainter& p, const QPointF& c, qreal size, const QColor& colour, bool left) {
    p.save();
    p.translate(c);
    // Mirroring after the move flips the fish about its own centre. In the other order it would
    // flip about x 0 and land left of the picture.
    if (left) p.scale(-1, 1);
    QPainterPath tail;
    tail.moveTo(-size * 0.45, 0);
    tail.lineTo(-size * 0.85, -size * 0.3);
    tail.lineTo(-size * 0.85, size * 0.3);
    tail.closeSubpath();
    // The tail goes first because its root at -0.45 lies inside the body, which reaches -0.55 and
    // so covers the joint.
    kit::DrawShape(p, tail, kit::Shade(colour, 0.85), 2.0, kit::Shade(colour, 0.45));
    kit::DrawEllipse(p, QRectF(-size * 0.55, -size * 0.32, size * 1.1, size * 0.64), colour, 2.0,
                     kit::Shade(colour, 0.45));
    kit::DrawEllipse(p, QRectF(size * 0.18, -size * 0.14, size * 0.16, size * 0.16), Qt::white, 1.5,
                     kit::kOutline);
    kit::DrawEllipse(p, QRectF(size * 0.23, -size * 0.09, size * 0.07, size * 0.07), kit::kOutline,
                     0);
    p.restore();
}

// Two curves go up to a shared tip and back down to a base 12 wide. The base is fixed at y 545,
// below the edge of the sand, and height counts upward from there: 150 puts the tip at y 395.
void DrawWeed(QPainter& p, qreal x, qreal height, const QColor& colour) {
    QPainterPath weed;
    weed.moveTo(x - 6, 545);
    weed.cubicTo(x - 20, 545 - height * 0.3, x + 16, 545 - height * 0.6, x - 2, 545 - height);
    weed.cubicTo(x + 24, 545 - height * 0.6, x - 8, 545 - height * 0.3, x + 8, 545);
    weed.closeSubpath();
    kit::DrawShape(p, weed, colour, 2.5, kit::Shade(colour, 0.5));
}

// The water follows the given size, but everything after it is placed for 800 by 600.
void DrawBackground(QPainter& p, const QSize& s) {
    kit::FillVerticalGradient(p, QRectF(0, 0, s.width(), s.height()), kShallow, kDeep);
    // Light from the surface.
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        QPainterPath ray;
        // The rays start at x 80, 250, 420, 590 and 760 and widen from 50 to 80 as they slant
        // right. The last one runs past the right edge, where the picture cuts it off.
        const qreal x = 80 + i * 170;
        ray.moveTo(x, 0);
        ray.lineTo(x + 50, 0);
        ray.lineTo(x + 140, 520);
        ray.lineTo(x + 60, 520);
        ray.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 22));
        p.drawPath(ray);
    }
    p.restore();
    // Waves along the top.
    QPainterPath waves;
    waves.moveTo(0, 0);
    // Each curve starts where the previous one ended. Between two points at y 12 the control point
    // at 22 pulls the middle down to just y 17. The last step ends at x 840, beyond the edge,
    // before the path returns to the corner.
    for (int x = 0; x <= 800; x += 40) waves.quadTo(x + 20, 22, x + 40, 12);
    waves.lineTo(800, 0);
    waves.closeSubpath();
    kit::DrawShape(p, waves, kit::Shade(kShallow, 1.25), 2.5, kit::Shade(kShallow, 0.7));
    // Sandy bottom with rocks, shells and weed.
    QPainterPath sand;
    // The upper edge stays above y 520, since no control point lies below 515, so the sand hides
    // the cut ends of the light rays.
    sand.moveTo(0, 600);
    sand.lineTo(0, 505);
    sand.cubicTo(200, 480, 420, 515, 600, 495);
    sand.cubicTo(700, 485, 760, 500, 800, 498);
    sand.lineTo(800, 600);
    sand.closeSubpath();
    kit::DrawShape(p, sand, kSand, 3.0, kit::Shade(kSand, 0.6));
    kit::DrawEllipse(p, QRectF(620, 470, 90, 50), QColor(150, 150, 170), 3.0, kit::kOutline);
    kit::DrawEllipse(p, QRectF(680, 488, 60, 36), QColor(130, 130, 150), 3.0, kit::kOutline);
    DrawWeed(p, 40, 150, kit::kGreen);
    DrawWeed(p, 70, 110, kit::Shade(kit::kGreen, 0.8));
    DrawWeed(p, 600, 120, kit::kGreen);
    DrawWeed(p, 770, 170, kit::Shade(kit::kGreen, 0.85));
    kit::DrawShape(p, kit::StarPath(QPointF(540, 520), 16), kit::kOrange, 2.5,
                   kit::Shade(kit::kOrange, 0.5));
    kit::DrawShape(p, kit::StarPath(QPointF(170, 530), 12), kit::kPink, 2.5,
                   kit::Shade(kit::kPink, 0.5));
    // Fish and bubbles away from the submarine's way up.
    DrawFish(p, QPointF(680, 160), 44, kit::kOrange, true);
    DrawFish(p, QPointF(720, 330), 34, kit::kYellow, true);
    DrawFish(p, QPointF(640, 410), 28, kit::kPink, false);
    for (const QPointF& b : {QPointF(660, 90), QPointF(672, 60), QPointF(650, 40),
                             QPointF(760, 260), QPointF(752, 230)}) {
        kit::DrawEllipse(p, QRectF(b.x() - 6, b.y() - 6, 12, 12), QColor(220, 245, 255, 160), 1.5,
                         QColor(255, 255, 255));
    }
}

// The size is ignored; the shapes reach about x 375 and y 118, which fits the registered 383 by
// 119.
void DrawSubmarine(QPainter& p, const QSize&) {
    const QColor edge = kit::kOutline;
    const QColor hull = kit::kYellow;
    // Propeller at the stern (right).
    kit::DrawEllipse(p, QRectF(352, 62, 22, 40), kit::kOrange, 2.5, edge);
    // The shaft overlaps the propeller on its right, and the hull drawn next covers its left end
    // from x 338 to 346.
    kit::DrawRoundedBox(p, QRectF(338, 76, 18, 12), 4, QColor(120, 120, 130), 2.0, edge);
    // Hull.
    QPainterPath body;
    body.addRoundedRect(QRectF(6, 44, 340, 72), 36, 36);
    QLinearGradient paint(0, 44, 0, 116);
    paint.setColorAt(0.0, kit::Shade(hull, 1.2));
    paint.setColorAt(1.0, kit::Shade(hull, 0.8));
    kit::DrawShape(p, body, paint, 3.0, edge);
    // Tower with a periscope.
    kit::DrawRoundedBox(p, QRectF(140, 18, 96, 34), 10, kit::Shade(hull, 1.05), 3.0, edge);
    p.save();
    p.setPen(kit::Outline(6.0, QColor(110, 110, 120)));
    p.drawLine(QPointF(176, 18), QPointF(176, 4));
    p.drawLine(QPointF(176, 5), QPointF(160, 5));
    p.restore();
    // Portholes with friendly faces looking out.
    for (int i = 0; i < 4; ++i) {
        const QRectF hole(44 + i * 66, 62, 36, 36);
        kit::DrawEllipse(p, hole, QColor(170, 220, 250), 4.0, QColor(200, 130, 50));
        // Just the first porthole, the one nearest the bow, gets a face.
        if (i == 0) {
            kit::DrawEllipse(p, QRectF(hole.x() + 10, hole.y() + 12, 4, 5), edge, 0);
            kit::DrawEllipse(p, QRectF(hole.x() + 21, hole.y() + 12, 4, 5), edge, 0);
            p.save();
            p.setPen(kit::Outline(2.0, edge));
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right.
            // From 200 through 270 to 340 is the lower part of the oval, which makes a smile.
            p.drawArc(hole.adjusted(10, 12, -10, -8), 200 * 16, 140 * 16);
            p.restore();
        }
    }
    // A red stripe along the hull.
    p.save();
    p.setPen(kit::Outline(5.0, kit::kRed));
    p.drawLine(QPointF(40, 106), QPointF(312, 106));
    p.restore();
}

void DrawOctopus(QPainter& p, const QSize& s) {
    const QColor skin = kit::kPink;
    const QColor edge = kit::Shade(skin, 0.45);
    const qreal w = s.width();
    // Four wavy legs below the head.
    p.save();
    p.setPen(kit::Outline(5.0, skin));
    for (int i = 0; i < 4; ++i) {
        // The legs start at x 7, 16, 25 and 34. Even ones end 4 to the left of their start and odd
        // ones 4 to the right. They begin at y 40 so that the head, whose lower edge is at 42,
        // covers their tops.
        const qreal x = 7 + i * 9;
        QPainterPath leg;
        leg.moveTo(x, 40);
        leg.cubicTo(x - 6, 52, x + 6, 62, x + (i % 2 ? 4 : -4), 78);
        p.drawPath(leg);
    }
    p.restore();
    QPainterPath head;
    head.moveTo(2, 42);
    // The curve does not touch its control points: the top of the head comes to y 16.5, not 8,
    // just above the eyes at y 20.
    head.cubicTo(0, 8, w - 0, 8, w - 2, 42);
    head.closeSubpath();
    kit::DrawShape(p, head, skin, 2.5, edge);
    kit::DrawEllipse(p, QRectF(9, 20, 9, 10), Qt::white, 1.5, kit::kOutline);
    kit::DrawEllipse(p, QRectF(23, 20, 9, 10), Qt::white, 1.5, kit::kOutline);
    kit::DrawEllipse(p, QRectF(12, 23, 4, 5), kit::kOutline, 0);
    kit::DrawEllipse(p, QRectF(26, 23, 4, 5), kit::kOutline, 0);
    p.save();
    p.setPen(kit::Outline(1.8, kit::kOutline));
    p.drawArc(QRectF(14, 29, 13, 7), 200 * 16, 140 * 16);
    p.restore();
}

}  // namespace

ORVENA_ASSETS(submarine) {
    registry.AddPicture("JPG\\Games\\Submarine\\Submarine_background.bmp", {800, 600},
                        DrawBackground);
    registry.AddSprite("forms\\TSubmarineGameForm\\ImgSubmarine.bmp",
                       "forms\\TSubmarineGameForm\\ImgSubmarineMask.bmp", {383, 119},
                       DrawSubmarine);
    registry.AddSprite("forms\\TSubmarineGameForm\\ImgOctopus.bmp",
                       "forms\\TSubmarineGameForm\\ImgOctopusMask.bmp", {41, 82}, DrawOctopus);
}
