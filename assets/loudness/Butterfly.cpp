// The butterfly's meadow and the butterfly itself, a sprite in four wing
// positions (open, half, nearly closed, half again with the wings tilted), so
// the loop of four frames reads as flapping. At rest the sprite sits at
// (400, 210) with its feet on the big daisy; it rises at most 180 px above that.
#include <QPainterPath>
#include <cmath>

#include "SceneParts.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

const QSize kSpriteSize{150, 120};
const QPointF kRestPlace{400, 210};
// Wing span (1 = open) and tilt of each frame.
constexpr qreal kSpan[4] = {1.0, 0.66, 0.3, 0.6};
constexpr qreal kLift[4] = {0.0, -4.0, -7.0, 3.0};

void DrawDaisy(QPainter& p, const QPointF& head, qreal radius) {
    p.save();
    p.setPen(kit::Outline(5.0, kit::Shade(kit::kGrassDark, 0.7)));
    p.drawLine(head, QPointF(head.x() - 10, 600));
    p.restore();
    for (int side : {-1, 1}) {
        QPainterPath leaf;
        const QPointF at(head.x() - 6 + side * 2, head.y() + 150);
        leaf.moveTo(at);
        leaf.quadTo(at + QPointF(side * 50, -40), at + QPointF(side * 70, -10));
        leaf.quadTo(at + QPointF(side * 40, 10), at);
        kit::DrawShape(p, leaf, kit::kGreen, 2.5, kit::Shade(kit::kGrassDark, 0.6));
    }
    constexpr int kPetals = 12;
    for (int i = 0; i < kPetals; ++i) {
        p.save();
        p.translate(head);
        p.rotate(360.0 * i / kPetals);
        kit::DrawEllipse(p, QRectF(radius * 0.25, -radius * 0.2, radius * 0.8, radius * 0.4),
                         Qt::white, 2.0, QColor(150, 150, 180));
        p.restore();
    }
    QRadialGradient centre(head - QPointF(radius * 0.1, radius * 0.1), radius * 0.45);
    centre.setColorAt(0.0, kit::Shade(kit::kYellow, 1.3));
    centre.setColorAt(1.0, kit::kOrange);
    kit::DrawEllipse(
        p, QRectF(head.x() - radius * 0.36, head.y() - radius * 0.36, radius * 0.72, radius * 0.72),
        centre, 2.5, kit::Shade(kit::kOrange, 0.6));
}

void DrawMeadow(QPainter& p, const QSize& size, int) {
    const QRectF all(0, 0, size.width(), size.height());
    kit::DrawSky(p, all);
    // The top right corner stays calm sky: the exercise shows its run time there.
    kit::DrawSun(p, QPointF(84, 78), 42);
    kit::DrawCloud(p, QPointF(300, 100), 150);
    kit::DrawCloud(p, QPointF(660, 140), 110);
    kit::DrawRainbow(p, QPointF(160, 390), 150, 11);
    kit::DrawGrass(p, all, 380, 3);
    kit::DrawTree(p, QPointF(90, 450), 160);
    kit::DrawTree(p, QPointF(735, 430), 130, kit::Shade(kit::kGreen, 0.9));
    const QPointF flowers[] = {{40, 560},  {180, 520}, {250, 575}, {330, 500},
                               {620, 520}, {700, 575}, {760, 520}, {580, 590}};
    const QColor petals[] = {kit::kPink, kit::kViolet, kit::kRed, kit::kBlue};
    for (int i = 0; i < 8; ++i) {
        kit::DrawFlower(p, flowers[i], 46 + i % 3 * 8, petals[i % 4]);
    }
    // The daisy the butterfly sits on: its heart right under the resting feet.
    DrawDaisy(p, QPointF(kRestPlace.x() + kSpriteSize.width() / 2.0, 352), 52);
}

void DrawWing(QPainter& p, qreal side, qreal span, qreal lift) {
    // Upper wing.
    QPainterPath upper;
    upper.moveTo(0, -6);
    upper.cubicTo(side * 40 * span, -62 + lift, side * 78 * span, -52 + lift, side * 70 * span,
                  -14 + lift * 0.5);
    upper.cubicTo(side * 62 * span, 4, side * 20 * span, 6, 0, 2);
    QLinearGradient warm(0, -50, 0, 10);
    warm.setColorAt(0.0, kit::kOrange);
    warm.setColorAt(1.0, kit::Shade(kit::kYellow, 1.1));
    kit::DrawShape(p, upper, warm, 2.5, kit::kOutline);
    // Lower wing.
    QPainterPath lower;
    lower.moveTo(0, 2);
    lower.cubicTo(side * 52 * span, 4, side * 62 * span, 38 - lift * 0.3, side * 34 * span,
                  46 - lift * 0.3);
    lower.cubicTo(side * 18 * span, 50, side * 4 * span, 30, 0, 10);
    kit::DrawShape(p, lower, kit::kPink, 2.5, kit::kOutline);
    // Spots shrink with the span, so a nearly closed wing stays tidy.
    if (span > 0.35) {
        kit::DrawEllipse(p, QRectF(side * 46 * span - 9 * span, -36 + lift * 0.7, 18 * span, 16),
                         kit::kViolet, 2.0 * span, kit::kOutline);
        kit::DrawEllipse(p, QRectF(side * 26 * span - 6 * span, -22 + lift * 0.5, 12 * span, 11),
                         Qt::white, 1.5 * span, kit::kOutline);
        kit::DrawEllipse(p, QRectF(side * 30 * span - 7 * span, 20, 14 * span, 12), kit::kYellow,
                         1.5 * span, kit::kOutline);
    }
}

void DrawButterfly(QPainter& p, const QSize& size, int frame) {
    p.save();
    p.translate(size.width() / 2.0, 62);
    const qreal span = kSpan[frame];
    const qreal lift = kLift[frame];
    DrawWing(p, -1, span, lift);
    DrawWing(p, 1, span, lift);
    // Body, head with a smile, antennae.
    kit::DrawRoundedBox(p, QRectF(-6, -22, 12, 66), 6, QColor(110, 80, 140), 2.5, kit::kOutline);
    kit::DrawEllipse(p, QRectF(-12, -44, 24, 24), QColor(130, 96, 160), 2.5, kit::kOutline);
    p.setPen(kit::Outline(2.0, kit::kOutline));
    p.setBrush(Qt::NoBrush);
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath antenna;
        antenna.moveTo(side * 4, -42);
        antenna.quadTo(side * 8, -56, side * 18, -58);
        p.drawPath(antenna);
        kit::DrawEllipse(p, QRectF(side * 18 - 3.5, -61.5, 7, 7), kit::kOutline, 0);
        kit::DrawEllipse(p, QRectF(side * 5 - 2.5, -36, 5, 6), Qt::white, 0);
        kit::DrawEllipse(p, QRectF(side * 5 - 1.5, -34.5, 3, 3.5), kit::kOutline, 0);
    }
    p.setPen(kit::Outline(1.8, kit::kOutline));
    p.drawArc(QRectF(-5, -31, 10, 7), 200 * 16, 140 * 16);
    // Feet that stand on the flower.
    p.drawLine(QPointF(-4, 42), QPointF(-8, 55));
    p.drawLine(QPointF(4, 42), QPointF(8, 55));
    p.restore();
}

}  // namespace

ORVENA_ASSETS(butterfly) {
    loudness::AddScene(registry, "JPG\\Games\\Butterfly\\Butterfly_background.bmp", DrawMeadow, 0);
    for (int frame = 0; frame < 4; ++frame) {
        registry.AddSprite(
            loudness::Numbered("forms\\TButterflyGameForm\\ImgButterfly_%d.bmp", frame),
            loudness::Numbered("forms\\TButterflyGameForm\\ImgButterflyMask_%d.bmp", frame),
            kSpriteSize, [frame](QPainter& p, const QSize& s) { DrawButterfly(p, s, frame); });
    }
}
