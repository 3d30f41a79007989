// The kite: a bright diamond kite with a smiling face and a tail of bows over a
// windy meadow. It rises with a hissing sound towards the bird the teacher set.
#include <QPainterPath>
#include <cmath>

#include "Bird.h"
#include "kit/Palette.h"
#include "kit/SceneStates.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Where the grass starts. The trees are placed relative to it, but the flowers have absolute
// heights, so check them when this moves.
constexpr qreal kHorizon = 430;

void DrawMeadow(QPainter& p, int) {
    const QRectF all(0, 0, 800, 600);
    kit::DrawSky(p, all);
    kit::DrawSun(p, QPointF(700, 95), 52);
    kit::DrawCloud(p, QPointF(120, 250), 140);
    kit::DrawCloud(p, QPointF(600, 260), 120);
    kit::DrawCloud(p, QPointF(420, 70), 100);
    kit::DrawGrass(p, all, kHorizon, 3);
    kit::DrawTree(p, QPointF(90, kHorizon + 70), 170);
    kit::DrawTree(p, QPointF(690, kHorizon + 60), 150, kit::Shade(kit::kGreen, 0.9));
    // The split at x = 300 gives the three flowers on the left yellow and the three on the right
    // pink.
    for (const QPointF& at : {QPointF(40, 560), QPointF(200, 540), QPointF(250, 575),
                              QPointF(560, 555), QPointF(620, 580), QPointF(760, 545)})
        kit::DrawFlower(p, at, 34, at.x() < 300 ? kit::kYellow : kit::kPink);
}

// Two mirrored triangles meet at c and span 30 by 18 pixels. The knot comes last because it has to
// cover the point where they touch.
void DrawBow(QPainter& p, const QPointF& c, const QColor& colour) {
    for (int side : {-1, 1}) {
        QPainterPath wing;
        wing.moveTo(c);
        wing.lineTo(c + QPointF(side * 15, -9));
        wing.lineTo(c + QPointF(side * 15, 9));
        wing.closeSubpath();
        kit::DrawShape(p, wing, colour, 2.0);
    }
    kit::DrawEllipse(p, QRectF(c.x() - 3.5, c.y() - 3.5, 7, 7), kit::Shade(colour, 0.8), 1.5);
}

// The kite rests with its top at most 370 down and the button bar starts at
// 547: kite and tail keep to the sprite's top 170 rows, so the tail shows whole.
constexpr qreal kShownRows = 170;
constexpr qreal kDrawnRows = 218;

void DrawKite(QPainter& p, const QSize& s) {
    const qreal w = s.width();
    const qreal shrink = kShownRows / kDrawnRows;
    p.translate(w * 0.5, 0);
    p.scale(shrink, shrink);
    p.translate(-w * 0.5, 0);
    const QPointF top(w * 0.5, 3), left(8, 56), right(w - 8, 56), bottom(w * 0.5, 128);
    const QPointF centre(w * 0.5, 56);
    // The tail first, waving down below the sail.
    QPainterPath tail;
    tail.moveTo(bottom);
    tail.cubicTo(bottom + QPointF(-45, 30), bottom + QPointF(45, 55), bottom + QPointF(-6, 88));
    p.setBrush(Qt::NoBrush);
    p.setPen(kit::Outline(2.5, kit::kOutline));
    p.drawPath(tail);
    const QColor bows[] = {kit::kRed, kit::kYellow, kit::kBlue};
    for (int i = 0; i < 3; ++i) DrawBow(p, tail.pointAtPercent(0.2 + 0.32 * i), bows[i]);
    // Four coloured quarters of the sail.
    const QPointF corners[] = {top, right, bottom, left};
    const QColor quarters[] = {kit::kYellow, kit::kRed, kit::kOrange, kit::kPink};
    for (int i = 0; i < 4; ++i) {
        QPainterPath quarter;
        quarter.moveTo(centre);
        quarter.lineTo(corners[i]);
        quarter.lineTo(corners[(i + 1) % 4]);
        quarter.closeSubpath();
        kit::DrawShape(p, quarter, quarters[i], 2.5);
    }
    p.setPen(kit::Outline(3.0, kit::Shade(kit::kWood, 0.7)));
    p.drawLine(top, bottom);
    p.drawLine(left, right);
    // A happy face on the sail.
    const QPointF face(w * 0.5, 48);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::kOutline);
    p.drawEllipse(face + QPointF(-16, -6), 4.5, 6);
    p.drawEllipse(face + QPointF(16, -6), 4.5, 6);
    p.setBrush(QColor(255, 120, 120, 170));
    p.drawEllipse(face + QPointF(-26, 8), 7, 4.5);
    p.drawEllipse(face + QPointF(26, 8), 7, 4.5);
    QPainterPath smile;
    smile.moveTo(face + QPointF(-14, 8));
    smile.quadTo(face + QPointF(0, 24), face + QPointF(14, 8));
    p.setBrush(Qt::NoBrush);
    p.setPen(kit::Outline(3.0, kit::kOutline));
    p.drawPath(smile);
}

}  // namespace

// The size given with each sprite is what its draw function receives: DrawKite depends on its
// fixed height, while the bird scales to its own.
ORVENA_ASSETS(kite) {
    kit::AddScene(registry, "JPG\\Games\\Kite\\Kite_background.bmp", DrawMeadow, 0);
    registry.AddSprite("forms\\TKiteGameForm\\ImgKite.bmp", "forms\\TKiteGameForm\\ImgKiteMask.bmp",
                       {187, 219}, DrawKite);
    registry.AddSprite(
        "forms\\TKiteGameForm\\ImgBird.bmp", "forms\\TKiteGameForm\\ImgBirdMask.bmp", {48, 41},
        [](QPainter& p, const QSize& s) { frequency::DrawFlyingBird(p, s, kit::kViolet); });
}
