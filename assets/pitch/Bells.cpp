// Five golden bells hang from a wooden beam, the largest (the lowest sound)
// on the left, the smallest (the highest) on the right. Each bell picture is
// cut out of the same scene, at rest or swung with its clapper striking, so
// copying it over the background changes only that bell.
#include <QPainterPath>

#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/SceneStates.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Where the exercise copies each bell, and its picture size.
const QRect kBellRects[5] = {{40, 272, 200, 217},
                             {233, 300, 170, 184},
                             {400, 315, 143, 153},
                             {547, 332, 117, 126},
                             {666, 336, 79, 90}};
const QColor kBows[5] = {kit::kRed, kit::kOrange, kit::kGreen, kit::kBlue, kit::kViolet};
const QColor kGold{250, 200, 70};
constexpr qreal kBeamBottom = 250;
constexpr qreal kSwing = 12.0;  // degrees

void DrawBell(QPainter& p, int b, bool swung) {
    const QRectF r = kBellRects[b];
    const QPointF pivot(r.center().x(), r.top() + 4);
    const qreal w = r.width() * 0.6;
    const qreal h = r.height() * 0.74;
    p.save();
    p.translate(pivot);
    if (swung) p.rotate(kSwing);
    // Clapper: its ball peeks out under the mouth; it hangs straight down,
    // so in a swung bell it strikes the side.
    p.save();
    if (swung) p.rotate(-kSwing * 1.6);
    p.setPen(kit::Outline(2.5, kit::Shade(kGold, 0.45)));
    p.drawLine(QPointF(0, h * 0.2), QPointF(0, h * 0.98));
    kit::DrawEllipse(p, QRectF(-h * 0.075, h * 0.955, h * 0.15, h * 0.15), QColor(150, 110, 50),
                     2.0, kit::kOutline);
    p.restore();
    // The bell: a crown, a waisted body and a flared mouth.
    QPainterPath bell;
    bell.moveTo(-w * 0.18, h * 0.1);
    bell.cubicTo(-w * 0.36, h * 0.12, -w * 0.38, h * 0.5, -w * 0.42, h * 0.75);
    bell.cubicTo(-w * 0.45, h * 0.88, -w * 0.5, h * 0.92, -w * 0.5, h * 0.97);
    bell.lineTo(w * 0.5, h * 0.97);
    bell.cubicTo(w * 0.5, h * 0.92, w * 0.45, h * 0.88, w * 0.42, h * 0.75);
    bell.cubicTo(w * 0.38, h * 0.5, w * 0.36, h * 0.12, w * 0.18, h * 0.1);
    bell.closeSubpath();
    QLinearGradient metal(-w * 0.5, 0, w * 0.5, 0);
    metal.setColorAt(0.0, kit::Shade(kGold, 0.8));
    metal.setColorAt(0.35, kit::Shade(kGold, 1.3));
    metal.setColorAt(1.0, kit::Shade(kGold, 0.75));
    kit::DrawShape(p, bell, metal, 3.0, kit::kOutline);
    // Rim band and a shine.
    kit::DrawRoundedBox(p, QRectF(-w * 0.52, h * 0.9, w * 1.04, h * 0.09), h * 0.04,
                        kit::Shade(kGold, 0.9), 2.5, kit::kOutline);
    p.save();
    p.setPen(kit::Outline(std::max<qreal>(2.0, w * 0.05), QColor(255, 250, 220)));
    p.drawLine(QPointF(-w * 0.22, h * 0.25), QPointF(-w * 0.28, h * 0.6));
    p.restore();
    // Crown loop and a bow in the bell's colour.
    kit::DrawEllipse(p, QRectF(-w * 0.09, -2, w * 0.18, h * 0.14), kit::Shade(kGold, 0.9), 2.0,
                     kit::kOutline);
    const qreal bow = std::max<qreal>(6.0, w * 0.14);
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath loop;
        loop.moveTo(0, h * 0.12);
        loop.lineTo(side * bow * 1.6, h * 0.12 - bow * 0.7);
        loop.lineTo(side * bow * 1.6, h * 0.12 + bow * 0.7);
        loop.closeSubpath();
        kit::DrawShape(p, loop, kBows[b], 2.0, kit::kOutline);
    }
    kit::DrawEllipse(p, QRectF(-bow * 0.45, h * 0.12 - bow * 0.45, bow * 0.9, bow * 0.9), kBows[b],
                     2.0, kit::kOutline);
    p.restore();
    if (swung) {
        // A note flies off the ringing bell.
        const qreal size = std::max<qreal>(14.0, r.height() * 0.16);
        kit::DrawNote(p, QPointF(r.left() + size * 0.7, r.top() + r.height() * 0.45), size,
                      kBows[b], -12);
    }
}

void DrawBells(QPainter& p, int swungBell) {
    const QRectF all(0, 0, 800, 600);
    kit::DrawSky(p, all, QColor(150, 200, 245), QColor(255, 232, 200));
    kit::DrawSun(p, QPointF(710, 90), 42);
    kit::DrawCloud(p, QPointF(150, 90), 140);
    kit::DrawCloud(p, QPointF(470, 140), 110);
    kit::DrawGrass(p, all, 500, 9);
    // The wooden frame: two posts and the beam.
    for (const qreal x : {14.0, 766.0}) {
        kit::DrawRoundedBox(p, QRectF(x, 214, 22, 320), 5, kit::kWood, 3.0, kit::kOutline);
    }
    kit::DrawRoundedBox(p, QRectF(4, 214, 792, kBeamBottom - 214), 8, kit::Shade(kit::kWood, 1.1),
                        3.0, kit::kOutline);
    kit::DrawRoundedBox(p, QRectF(-10, 196, 820, 22), 8, kit::kRed, 3.0, kit::kOutline);
    // Ropes from the beam to each bell's top.
    p.save();
    p.setPen(kit::Outline(3.0, kit::Shade(kit::kWood, 0.55)));
    for (const QRect& r : kBellRects) {
        p.drawLine(QPointF(r.center().x(), kBeamBottom), QPointF(r.center().x(), r.top() + 6));
    }
    p.restore();
    for (int b = 0; b < 5; ++b) DrawBell(p, b, b == swungBell);
}

}  // namespace

ORVENA_ASSETS(bells) {
    // State 0: all at rest; state b + 1: bell b swung.
    const kit::Scene scene = [](QPainter& p, int state) { DrawBells(p, state - 1); };
    kit::AddScene(registry, "JPG\\Games\\Bells\\Bells_background.bmp", scene, 0);
    for (int b = 0; b < 5; ++b) {
        const std::string name = "forms\\TBellsGameForm\\ImgBell" + std::to_string(b + 1);
        kit::AddCrop(registry, name + "1.bmp", kBellRects[b], scene, 0);
        kit::AddCrop(registry, name + "2.bmp", kBellRects[b], scene, b + 1);
    }
}
