// A child on a swing in the park, seen from the side. The 47 frames lean the
// swing from one side (frame 1) through rest (frame 24) to the other side
// (frame 47); each is cut out of the same park at the place the exercise
// copies it, so only the swing moves.
#include <QPainterPath>

#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/SceneStates.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

const QRect kFrameRect{21, 21, 754, 434};
constexpr int kFrames = 47;
constexpr int kRestFrame = 24;
const QPointF kPivot{400, 70};
constexpr qreal kRope = 290;
constexpr qreal kDegreesPerStep = 2.1;  // 23 steps: about 48 degrees out

// The child sits on the seat facing right, legs forward, one hand on the rope;
// seat is the middle of the seat's top.
void DrawChild(QPainter& p, const QPointF& seat) {
    const QColor edge = kit::kOutline;
    const QColor trousers(70, 110, 200);
    // Thigh along the seat, shin hanging forward and down, a red shoe.
    QPainterPath leg;
    leg.moveTo(seat + QPointF(-10, -2));
    leg.lineTo(seat + QPointF(30, -2));
    leg.lineTo(seat + QPointF(46, 30));
    p.save();
    p.setPen(QPen(edge, 15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(leg);
    p.setPen(QPen(trousers, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(leg);
    p.restore();
    kit::DrawRoundedBox(p, QRectF(seat.x() + 38, seat.y() + 28, 24, 12), 6, kit::kRed, 2.5, edge);
    // Body in a yellow shirt, sitting upright.
    kit::DrawRoundedBox(p, QRectF(seat.x() - 20, seat.y() - 50, 30, 50), 12, kit::kYellow, 2.5,
                        edge);
    // Head: hair with a ponytail, an eye, a smile, a rosy cheek.
    const QPointF head = seat + QPointF(-4, -72);
    kit::DrawEllipse(p, QRectF(head.x() - 34, head.y() - 10, 18, 13), QColor(150, 90, 50), 2.0,
                     edge);
    kit::DrawEllipse(p, QRectF(head.x() - 21, head.y() - 21, 42, 42), kit::kCream, 2.5, edge);
    QPainterPath hair;
    hair.moveTo(head + QPointF(-21, 4));
    hair.cubicTo(head + QPointF(-24, -26), head + QPointF(18, -30), head + QPointF(21, -4));
    hair.quadTo(head + QPointF(4, -13), head + QPointF(-21, 4));
    kit::DrawShape(p, hair, QColor(150, 90, 50), 2.0, edge);
    kit::DrawEllipse(p, QRectF(head.x() + 6, head.y() - 4, 5, 6), edge, 0);
    kit::DrawEllipse(p, QRectF(head.x() + 8, head.y() + 5, 8, 5), QColor(250, 160, 160), 0);
    p.save();
    p.setPen(kit::Outline(2.2, edge));
    p.drawArc(QRectF(head.x() + 1, head.y() + 2, 16, 11), 200 * 16, 130 * 16);
    p.restore();
}

void DrawSwingAt(QPainter& p, int lean) {
    p.save();
    p.translate(kPivot);
    p.rotate(-lean * kDegreesPerStep);
    const QPointF seat(0, kRope);
    // Seen from the side the two ropes are one line behind the child.
    p.setPen(kit::Outline(4.0, kit::Shade(kit::kWood, 0.5)));
    p.drawLine(QPointF(0, 0), seat);
    DrawChild(p, seat + QPointF(12, -6));
    kit::DrawRoundedBox(p, QRectF(-30, kRope - 6, 60, 12), 5, kit::kRed, 2.5, kit::kOutline);
    // Arm from the shoulder to the rope, the hand holding it.
    p.setPen(QPen(kit::kOutline, 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(seat + QPointF(10, -46), seat + QPointF(0, -30));
    p.setPen(QPen(kit::kYellow, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(seat + QPointF(10, -46), seat + QPointF(0, -30));
    kit::DrawEllipse(p, QRectF(-6, kRope - 36, 12, 12), kit::kCream, 2.0, kit::kOutline);
    p.restore();
}

void DrawPark(QPainter& p, int frame) {
    const QRectF all(0, 0, 800, 600);
    kit::DrawSky(p, all);
    kit::DrawSun(p, QPointF(700, 110), 46);
    kit::DrawCloud(p, QPointF(130, 120), 140);
    kit::DrawCloud(p, QPointF(560, 190), 100);
    kit::DrawGrass(p, all, 440, 12);
    kit::DrawTree(p, QPointF(90, 470), 190);
    kit::DrawTree(p, QPointF(720, 480), 170, kit::Shade(kit::kGreen, 0.9));
    kit::DrawFlower(p, QPointF(230, 500), 30, kit::kPink);
    kit::DrawFlower(p, QPointF(560, 510), 26, kit::kViolet);
    // The swing's frame: two leaning legs at each end of the top bar.
    p.save();
    p.setPen(kit::Outline(12.0, kit::Shade(kit::kBlue, 0.8)));
    for (const qreal x : {200.0, 600.0}) {
        p.drawLine(QPointF(x, kPivot.y()), QPointF(x - 60, 480));
        p.drawLine(QPointF(x, kPivot.y()), QPointF(x + 40, 480));
    }
    p.restore();
    kit::DrawRoundedBox(p, QRectF(180, kPivot.y() - 10, 440, 18), 8, kit::kBlue, 3.0,
                        kit::kOutline);
    DrawSwingAt(p, frame - kRestFrame);
    for (const qreal x : {394.0, 406.0}) {
        kit::DrawEllipse(p, QRectF(x - 5, kPivot.y() - 5, 10, 10), kit::kYellow, 2.0,
                         kit::kOutline);
    }
}

}  // namespace

ORVENA_ASSETS(swing) {
    kit::AddScene(registry, "JPG\\Games\\Swing\\Swing_background.bmp", DrawPark, kRestFrame);
    for (int n = 1; n <= kFrames; ++n) {
        kit::AddCrop(registry, kit::Numbered("JPG\\Games\\Swing\\Swing_%d.bmp", n), kFrameRect,
                     DrawPark, n);
    }
}
