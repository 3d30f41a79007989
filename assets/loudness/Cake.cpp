// The birthday cake with eight candles: three on the top tier, five along the
// front of the lower one. The background shows every candle unlit; the flame
// sprite (three flickering shapes, drawn 0, 1, 2, 1) is placed with its top
// left corner at each candle's place, so its foot sits on the wick drawn just
// below it.
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "SceneParts.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Also fixes where the wicks go, through WickFoot, so a new size moves the candles as well as the
// sprite.
const QSize kFlameSize{30, 44};
// Where the exercise draws each candle's flame (top left of the sprite).
const QPointF kFlamePlaces[8] = {{464, 30},  {410, 30},  {352, 30},  {519, 158},
                                 {464, 176}, {397, 182}, {339, 176}, {286, 149}};
// Candles of the lower tier stand on this ellipse, those of the top tier on a line.
const QPointF kLowerRing{418, 196};
// The ring shares its centre with the lower tier but is smaller than that tier's 200 by 92 top, so
// the candles stand inside the rim.
constexpr qreal kLowerRingX = 150;
constexpr qreal kLowerRingY = 76;
// Also sets the height of the top tier, whose top is centred 2 pixels above this line.
constexpr qreal kTopTierStand = 122;

const QColor kIcing{250, 170, 200};
const QColor kSponge{246, 214, 150};
const QColor kEdge{130, 60, 90};

// The middle of the sprite's bottom edge: candle 0 at (464, 30) gives (479, 74). Candles and wicks
// are measured from this point, which keeps them lined up with the flames.
QPointF WickFoot(int candle) {
    return kFlamePlaces[candle] + QPointF(kFlameSize.width() / 2.0, kFlameSize.height());
}

// The y where a candle meets the icing. Candles 0 to 2 share one line; the others take the front
// half of the ring at their own x. Candle 3 has its foot at x 534, so dx is 116 / 150 or about
// 0.77, and the result is about 244.
qreal CandleBottom(int candle) {
    if (candle < 3) {
        return kTopTierStand;
    }
    const qreal dx = (WickFoot(candle).x() - kLowerRing.x()) / kLowerRingX;
    // A candle beyond the ring's ends would give a negative value under the root; the max turns it
    // into 0, which puts the candle at the ring's middle height.
    return kLowerRing.y() + kLowerRingY * std::sqrt(std::max(0.0, 1.0 - dx * dx));
}

void DrawCandle(QPainter& p, int candle) {
    const QColor colours[] = {kit::kBlue, kit::kYellow, kit::kGreen, kit::kViolet};
    const QColor colour = colours[candle % 4];
    const QPointF foot = WickFoot(candle);
    // Leaves 4 pixels under the flame sprite for the wick: candle 0 runs from y 78 to 122.
    const QRectF body(foot.x() - 8, foot.y() + 4, 16, CandleBottom(candle) - foot.y() - 4);
    p.save();
    QPainterPath shape;
    shape.addRoundedRect(body, 3, 3);
    kit::DrawShape(p, shape, colour, 0);
    // Keeps the slanted stripes inside the candle. The clip ends with the restore below, before
    // the outline is drawn, or the outer half of that outline would be cut off.
    p.setClipPath(shape);
    p.setPen(QPen(kit::Shade(colour, 1.5), 4));
    // Starts above the body because each stripe falls 10 pixels to the left; starting at the top
    // would leave the upper corner bare.
    for (qreal y = body.top() - 10; y < body.bottom(); y += 12) {
        p.drawLine(QPointF(body.left(), y + 10), QPointF(body.right(), y));
    }
    p.restore();
    kit::DrawShape(p, shape, Qt::NoBrush, 2.5, kit::Shade(colour, 0.45));
    p.save();
    p.setPen(kit::Outline(3.0, kit::kOutline));
    // Runs 4 pixels up into the sprite's area and 1 pixel into the candle, so no gap shows at
    // either end.
    p.drawLine(foot + QPointF(0, -4), foot + QPointF(0, 5));
    p.restore();
}

// topCentre is the middle of the upper ellipse and height the distance to the middle of the lower
// one, so the front reaches another ry further down. The lower tier, with 196, 104 and 92, ends at
// y 392, on the plate.
void DrawTier(QPainter& p, const QPointF& topCentre, qreal rx, qreal ry, qreal height) {
    // Sponge side, icing top with drips, a row of cream dots at the foot.
    QPainterPath side;
    side.moveTo(topCentre.x() - rx, topCentre.y());
    side.lineTo(topCentre.x() - rx, topCentre.y() + height);
    // Qt's angles run anticlockwise from the right, so starting at 180 and sweeping 180 follows
    // the front edge from left to right. The arc begins exactly where the line above ended.
    side.arcTo(QRectF(topCentre.x() - rx, topCentre.y() + height - ry, 2 * rx, 2 * ry), 180, 180);
    side.lineTo(topCentre.x() + rx, topCentre.y());
    side.closeSubpath();
    QLinearGradient sponge(topCentre.x() - rx, 0, topCentre.x() + rx, 0);
    sponge.setColorAt(0.0, kit::Shade(kSponge, 1.15));
    sponge.setColorAt(1.0, kit::Shade(kSponge, 0.85));
    kit::DrawShape(p, side, sponge, 3.0, kEdge);
    // A band of jam through the middle.
    p.save();
    p.setClipPath(side);
    const qreal mid = topCentre.y() + height * 0.6;
    p.setPen(QPen(kit::kRed, 10));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, unlike arcTo, hence the factor of 16. The clip
    // trims the thick pen at the tier's sides.
    p.drawArc(QRectF(topCentre.x() - rx, mid - ry, 2 * rx, 2 * ry), 180 * 16, 180 * 16);
    p.restore();
    QPainterPath icing;
    icing.moveTo(topCentre.x() - rx - 4, topCentre.y());
    constexpr int kDrips = 9;
    // The angle runs from pi to 0, which walks the front rim from left to right, as y grows
    // downwards. Both ends are included, so there are ten drips, long and short in turn.
    for (int i = 0; i <= kDrips; ++i) {
        const qreal angle = std::numbers::pi - std::numbers::pi * i / kDrips;
        const QPointF rim(topCentre.x() + std::cos(angle) * (rx + 4),
                          topCentre.y() + std::sin(angle) * ry);
        const qreal drop = (i % 2 == 0) ? 26 : 14;
        icing.lineTo(rim + QPointF(0, drop * 0.4));
        // The curve gets only halfway to its control point: a drop of 26 hangs about 21 pixels
        // below the rim and one of 14 about 13.
        icing.quadTo(rim + QPointF(6, drop + 6), rim + QPointF(12, drop * 0.4));
    }
    icing.lineTo(topCentre.x() + rx + 4, topCentre.y());
    // Returns over the back rim from right to left. The box is centred on topCentre.y, so the arc
    // starts at the point just reached.
    icing.arcTo(QRectF(topCentre.x() - rx - 4, topCentre.y() - ry - 2, 2 * rx + 8, 2 * ry + 4), 0,
                180);
    icing.closeSubpath();
    kit::DrawShape(p, icing, kIcing, 3.0, kEdge);
    kit::DrawEllipse(p,
                     QRectF(topCentre.x() - rx * 0.8, topCentre.y() - ry * 0.8, rx * 1.6, ry * 1.6),
                     kit::Shade(kIcing, 1.2), 0);
    for (int i = 0; i < 11; ++i) {
        // The half step keeps the first and last dots away from the tier's outermost edges.
        const qreal angle = std::numbers::pi - std::numbers::pi * (i + 0.5) / 11;
        const QPointF at(topCentre.x() + std::cos(angle) * rx * 0.98,
                         topCentre.y() + height + std::sin(angle) * ry);
        kit::DrawEllipse(p, QRectF(at.x() - 8, at.y() - 7, 16, 14), Qt::white, 2.0, kEdge);
    }
}

// at lies a little below the leaves, not in the middle of the berry: the shape runs from 10 above
// to 16 below. The leaves go on last to cover the flat top.
void DrawStrawberry(QPainter& p, const QPointF& at) {
    QPainterPath berry;
    berry.moveTo(at + QPointF(-10, -6));
    berry.quadTo(at + QPointF(-10, 12), at + QPointF(0, 16));
    berry.quadTo(at + QPointF(10, 12), at + QPointF(10, -6));
    berry.closeSubpath();
    kit::DrawShape(p, berry, kit::kRed, 2.0, kit::Shade(kit::kRed, 0.45));
    kit::DrawEllipse(p, QRectF(at.x() - 8, at.y() - 10, 16, 7), kit::kGreen, 1.5, kit::kGrassDark);
}

void DrawParty(QPainter& p) {
    kit::FillVerticalGradient(p, QRectF(0, 0, 800, 430), QColor(200, 230, 255),
                              QColor(226, 240, 255));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 140));
    for (qreal x = 0; x < 800; x += 60) {
        p.drawRect(QRectF(x, 0, 26, 430));
    }
    p.restore();
    // Bunting across the wall.
    const QColor flags[] = {kit::kRed,  kit::kYellow, kit::kGreen,
                            kit::kBlue, kit::kPink,   kit::kOrange};
    // The two ropes mirror each other and stop at x 250 and 550, leaving the wall behind the top
    // tier free.
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath rope;
        const QPointF from(side < 0 ? 0 : 800, 10);
        const QPointF to(side < 0 ? 250 : 550, 40);
        rope.moveTo(from);
        rope.quadTo((from + to) / 2 + QPointF(0, 50), to);
        p.setPen(kit::Outline(2.0, kit::kOutline));
        p.setBrush(Qt::NoBrush);
        p.drawPath(rope);
        for (int i = 0; i < 6; ++i) {
            // Flags hang at 1/12, 3/12 and so on up to 11/12 of the rope, so none sits on an end.
            const QPointF top = rope.pointAtPercent((i + 0.5) / 6);
            QPainterPath flag;
            flag.moveTo(top + QPointF(-14, 0));
            flag.lineTo(top + QPointF(14, 0));
            flag.lineTo(top + QPointF(0, 30));
            flag.closeSubpath();
            // The right rope starts three colours later, so the two sides do not repeat each
            // other.
            kit::DrawShape(p, flag, flags[(i + (side > 0 ? 3 : 0)) % 6], 2.0, kit::kOutline);
        }
    }
    // Balloons in the corners.
    const struct {
        QPointF at;
        QColor colour;
    } balloons[] = {{{90, 150}, kit::kRed},   {{150, 200}, kit::kYellow},
                    {{60, 250}, kit::kBlue},  {{700, 160}, kit::kGreen},
                    {{650, 230}, kit::kPink}, {{740, 260}, kit::kViolet}};
    for (const auto& b : balloons) {
        p.setPen(kit::Outline(2.0, kit::kOutline));
        // The string starts just under the body and leans towards the middle of the picture,
        // ending 10 pixels above the table's edge.
        p.drawLine(b.at + QPointF(0, 42), QPointF(b.at.x() + (b.at.x() < 400 ? 30 : -30), 420));
        QRadialGradient shine(b.at - QPointF(12, 14), 60);
        shine.setColorAt(0.0, kit::Shade(b.colour, 1.5));
        shine.setColorAt(1.0, b.colour);
        kit::DrawEllipse(p, QRectF(b.at.x() - 32, b.at.y() - 40, 64, 80), shine, 2.5,
                         kit::Shade(b.colour, 0.45));
    }
    // The table with its cloth.
    kit::FillVerticalGradient(p, QRectF(0, 430, 800, 170), QColor(255, 236, 180),
                              QColor(240, 200, 130));
    p.setPen(kit::Outline(3.0, kit::kOutline));
    p.drawLine(QPointF(0, 430), QPointF(800, 430));
    p.setPen(kit::Outline(2.0, QColor(220, 170, 100)));
    for (qreal x = 30; x < 800; x += 80) {
        p.drawArc(QRectF(x - 30, 470, 60, 24), 180 * 16, 180 * 16);
    }
}

// box is the body alone. The lid adds 16 pixels above and 6 on each side, and the bow rises higher
// still, so leave room for them when placing a present.
void DrawPresent(QPainter& p, const QRectF& box, const QColor& paper, const QColor& ribbon) {
    kit::DrawRoundedBox(p, box, 4, paper, 3.0, kit::kOutline);
    kit::DrawRoundedBox(p, QRectF(box.left() - 6, box.top() - 16, box.width() + 12, 20), 4,
                        kit::Shade(paper, 1.15), 3.0, kit::kOutline);
    const qreal mid = box.center().x();
    // Painted after box and lid so that it crosses both; it stops a pixel short at top and bottom
    // to spare the dark outlines.
    p.fillRect(QRectF(mid - 7, box.top() - 15, 14, box.height() + 14), ribbon);
    p.save();
    p.setPen(kit::Outline(2.0, kit::kOutline));
    p.drawLine(QPointF(mid - 7, box.top() - 15), QPointF(mid - 7, box.bottom()));
    p.drawLine(QPointF(mid + 7, box.top() - 15), QPointF(mid + 7, box.bottom()));
    p.restore();
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath loop;
        // Each loop starts and ends at the knot, and side mirrors the control points to make the
        // pair.
        loop.moveTo(mid, box.top() - 16);
        loop.cubicTo(QPointF(mid + side * 10, box.top() - 46),
                     QPointF(mid + side * 34, box.top() - 36), QPointF(mid, box.top() - 16));
        kit::DrawShape(p, loop, ribbon, 2.5, kit::kOutline);
    }
}

void DrawConfetti(QPainter& p) {
    const QColor colours[] = {kit::kRed,  kit::kYellow, kit::kGreen,
                              kit::kBlue, kit::kPink,   kit::kViolet};
    for (int i = 0; i < 40; ++i) {
        // Scatters by remainders instead of random numbers, so the picture comes out the same each
        // time. Positions stay within x 20 to 779 and y 452 to 591. Piece 2 lands on (414, 454)
        // and is skipped by the test below.
        const QPointF at(20 + (i * 197) % 760, 452 + (i * 71) % 140);
        if (at.x() > 180 && at.x() < 660 && at.y() < 470) {
            continue;  // under the plate
        }
        p.save();
        p.translate(at);
        p.rotate(i * 37);
        kit::DrawRoundedBox(p, QRectF(-5, -2.5, 10, 5), 1.5, colours[i % 6], 0);
        p.restore();
    }
}

// Works from back to front on fixed 800 by 600 coordinates and ignores the size passed in. The
// room comes first, then the things on the table, then the cake from the plate upwards.
void DrawCakeScene(QPainter& p, const QSize&) {
    DrawParty(p);
    DrawConfetti(p);
    DrawPresent(p, QRectF(40, 470, 110, 80), kit::kBlue, kit::kYellow);
    DrawPresent(p, QRectF(660, 480, 90, 70), kit::kGreen, kit::kRed);
    // Plate, lower tier, its back candles, the top tier, the rest.
    kit::DrawEllipse(p, QRectF(190, 340, 460, 110), QColor(250, 250, 255), 3.0, kit::kOutline);
    DrawTier(p, kLowerRing, 200, 92, 104);
    // Its front reaches y 250, well over the lower tier's icing, so it has to follow that tier.
    DrawTier(p, QPointF(424, kTopTierStand - 2), 112, 50, 80);
    for (const QPointF& at : {QPointF(340, 140), QPointF(505, 140)}) {
        DrawStrawberry(p, at);
    }
    // Candles come after both tiers because the front ones overlap the top tier: candle 5 starts
    // at y 230, where that tier still reaches down to about 250.
    for (int candle = 0; candle < 8; ++candle) {
        DrawCandle(p, candle);
    }
    for (const QPointF& at : {QPointF(250, 260), QPointF(590, 262)}) {
        DrawStrawberry(p, at);
    }
}

// shape picks the lean and height of the tip and must be 0 to 2. The foot stays at (15, 41) in all
// three, so the flame flickers without leaving the wick; the tip is at (11, 8.2) for shape 0 and
// (15, 2) for shape 1.
void DrawFlame(QPainter& p, const QSize& size, int shape) {
    const qreal lean[3] = {-4.0, 0.0, 4.5};
    const qreal height[3] = {0.86, 1.0, 0.9};
    const qreal w = size.width();
    const qreal h = size.height();
    const QPointF foot(w / 2, h - 3);
    const QPointF tip(w / 2 + lean[shape], h * (1.0 - height[shape]) + 2);
    // Shrinks the flame towards its foot, not its middle, so the smaller drops sit inside the
    // larger one and share its lowest point.
    auto drop = [&](qreal scale) {
        const QPointF t = foot + (tip - foot) * scale;
        const qreal half = (w / 2 - 3) * scale;
        QPainterPath path;
        path.moveTo(t);
        // Goes down the right side from tip to foot and back up the left with mirrored control
        // points. The wide lower ones give the flame its belly.
        path.cubicTo(QPointF(t.x() + half * 0.6, foot.y() - (foot.y() - t.y()) * 0.55),
                     QPointF(foot.x() + half * 1.1, foot.y() - half * 0.2), foot);
        path.cubicTo(QPointF(foot.x() - half * 1.1, foot.y() - half * 0.2),
                     QPointF(t.x() - half * 0.6, foot.y() - (foot.y() - t.y()) * 0.55), t);
        return path;
    };
    // Largest first, since each smaller drop is painted over the one before.
    kit::DrawShape(p, drop(1.0), kit::kOrange, 2.0, QColor(200, 70, 30));
    kit::DrawShape(p, drop(0.68), kit::kYellow, 0);
    kit::DrawShape(p, drop(0.36), QColor(255, 252, 220), 0);
}

}  // namespace

ORVENA_ASSETS(cake) {
    registry.AddPicture("JPG\\Games\\Cake\\Cake_background.bmp", loudness::kScreen, DrawCakeScene);
    // The shape number names both the picture and its mask, and the lambda holds its own copy of
    // it, so it does not depend on the loop variable when it runs.
    for (int shape = 0; shape < 3; ++shape) {
        registry.AddSprite(loudness::Numbered("forms\\TCakeGameForm\\ImgFire_%d.bmp", shape),
                           loudness::Numbered("forms\\TCakeGameForm\\ImgFireMask_%d.bmp", shape),
                           kFlameSize,
                           [shape](QPainter& p, const QSize& s) { DrawFlame(p, s, shape); });
    }
}
