// The helicopter over a summer meadow. It climbs from its landing pad (its
// lowest line) into the sky; the rotor is a sprite of its own in three frames
// drawn over the body, and a little bird is the height to reach.
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

const QSize kRotorSize{242, 138};
const QSize kBodySize{220, 87};
// The body is drawn 15 px right of and 55 px below the rotor picture's corner.
const QPointF kBodyInRotor{15, 55};
// In rotor-picture coordinates: the mast head and the tail rotor's hub.
const QPointF kMastHead{96, 44};
const QPointF kTailHub{221, 76};
const QColor kBodyColour{240, 96, 88};

void DrawBackground(QPainter& p, const QSize& s) {
    const QRectF all(0, 0, s.width(), s.height());
    kit::DrawSky(p, all);
    // Left of x 712, where the on-screen "Пробел" key lies from y 88.
    kit::DrawSun(p, QPointF(590, 90), 48);
    kit::DrawCloud(p, QPointF(200, 120), 150);
    kit::DrawCloud(p, QPointF(420, 60), 120);
    kit::DrawCloud(p, QPointF(640, 250), 100);
    kit::DrawGrass(p, all, 470, 5);
    kit::DrawTree(p, QPointF(90, 500), 120);
    kit::DrawTree(p, QPointF(700, 505), 140, kit::Shade(kit::kGreen, 0.9));
    kit::DrawFlower(p, QPointF(180, 520), 34, kit::kPink);
    kit::DrawFlower(p, QPointF(610, 530), 30, kit::kYellow);
    kit::DrawFlower(p, QPointF(645, 515), 26, kit::kViolet);
    // The landing pad under the helicopter's lowest line (body bottom ~472).
    const QRectF pad(300, 462, 220, 34);
    kit::DrawEllipse(p, pad, QColor(120, 120, 132), 3.0, kit::kOutline);
    kit::DrawEllipse(p, pad.adjusted(16, 5, -16, -5), QColor(150, 150, 160), 2.0,
                     kit::Shade(QColor(120, 120, 132), 0.6));
    kit::DrawText(p, pad.adjusted(0, -1, 0, 0), QStringLiteral("H"), 20, kit::kYellow);
}

void DrawBody(QPainter& p, const QSize&) {
    const QColor edge = kit::kOutline;
    // Skids under the cabin.
    p.save();
    p.setPen(kit::Outline(4.0, QColor(80, 80, 96)));
    p.drawLine(QPointF(40, 70), QPointF(34, 80));
    p.drawLine(QPointF(100, 70), QPointF(106, 80));
    p.setPen(kit::Outline(5.0, QColor(80, 80, 96)));
    p.drawLine(QPointF(12, 81), QPointF(132, 81));
    p.restore();
    // Tail boom and fin.
    QPainterPath boom;
    boom.moveTo(120, 30);
    boom.lineTo(200, 16);
    boom.lineTo(206, 30);
    boom.lineTo(124, 52);
    boom.closeSubpath();
    kit::DrawShape(p, boom, kit::Shade(kBodyColour, 0.9), 2.5, edge);
    QPainterPath fin;
    fin.moveTo(192, 20);
    fin.lineTo(205, 2);
    fin.lineTo(215, 4);
    fin.lineTo(208, 30);
    fin.closeSubpath();
    kit::DrawShape(p, fin, kit::kYellow, 2.5, edge);
    // Cabin: a round drop shape, its nose to the left.
    QPainterPath cabin;
    cabin.moveTo(8, 44);
    cabin.cubicTo(8, 14, 40, 4, 78, 6);
    cabin.cubicTo(118, 8, 136, 26, 134, 46);
    cabin.cubicTo(132, 64, 110, 72, 72, 72);
    cabin.cubicTo(30, 72, 8, 64, 8, 44);
    QLinearGradient paint(0, 4, 0, 72);
    paint.setColorAt(0.0, kit::Shade(kBodyColour, 1.25));
    paint.setColorAt(1.0, kit::Shade(kBodyColour, 0.85));
    kit::DrawShape(p, cabin, paint, 3.0, edge);
    // Windscreen with a happy pilot.
    QPainterPath glass;
    glass.moveTo(14, 40);
    glass.cubicTo(16, 20, 38, 12, 62, 12);
    glass.lineTo(62, 42);
    glass.closeSubpath();
    QLinearGradient sky(0, 12, 0, 42);
    sky.setColorAt(0.0, QColor(210, 240, 255));
    sky.setColorAt(1.0, QColor(150, 205, 240));
    kit::DrawShape(p, glass, sky, 2.5, edge);
    kit::DrawEllipse(p, QRectF(34, 20, 20, 20), kit::kCream, 2.0, edge);
    kit::DrawEllipse(p, QRectF(33, 16, 22, 11), kit::kBlue, 2.0, edge);  // cap
    kit::DrawEllipse(p, QRectF(38, 28, 3, 4), edge, 0);
    p.save();
    p.setPen(kit::Outline(1.6, edge));
    p.drawArc(QRectF(37, 29, 9, 7), 200 * 16, 140 * 16);
    p.restore();
    // A round side window and a stripe.
    kit::DrawEllipse(p, QRectF(84, 22, 22, 22), QColor(180, 225, 250), 2.5, edge);
    p.save();
    p.setPen(kit::Outline(4.0, kit::kYellow));
    p.drawLine(QPointF(66, 58), QPointF(126, 52));
    p.restore();
    // Mast stub on the roof (the rotor picture carries the rest).
    kit::DrawRoundedBox(p, QRectF(74, 0, 16, 9), 3, QColor(90, 90, 104), 2.0, edge);
}

// The main rotor seen from the side: the two blades' visible length changes
// as they turn.
void DrawRotor(QPainter& p, const QSize&, int frame) {
    const QColor edge = kit::kOutline;
    const double phase = frame / 3.0;
    // Two blades at angle a (0 = across the picture).
    const double a = phase * std::numbers::pi;
    const qreal front = 92 * std::cos(a);
    const qreal depth = 6 * std::sin(a);
    for (const qreal side : {1.0, -1.0}) {
        QPainterPath blade;
        const QPointF tip = kMastHead + QPointF(side * front, side * depth);
        blade.moveTo(kMastHead + QPointF(0, -3));
        blade.lineTo(tip + QPointF(0, -2.5));
        blade.lineTo(tip + QPointF(0, 2.5));
        blade.lineTo(kMastHead + QPointF(0, 3));
        blade.closeSubpath();
        kit::DrawShape(p, blade, QColor(70, 70, 86), 2.0, edge);
    }
    // A short blade pair across, seen end-on.
    const qreal across = 92 * std::sin(a);
    p.save();
    p.setPen(kit::Outline(5.0, QColor(70, 70, 86)));
    p.drawLine(kMastHead + QPointF(-across * 0.35, 1), kMastHead + QPointF(across * 0.35, -1));
    p.restore();
    // Mast and hub.
    kit::DrawRoundedBox(
        p, QRectF(kMastHead.x() - 4, kMastHead.y(), 8, kBodyInRotor.y() - kMastHead.y() + 2), 2,
        QColor(90, 90, 104), 2.0, edge);
    kit::DrawEllipse(p, QRectF(kMastHead.x() - 8, kMastHead.y() - 6, 16, 12), kit::kYellow, 2.0,
                     edge);
    // Tail rotor: a little propeller turning a third of a turn per frame.
    p.save();
    p.translate(kTailHub);
    p.rotate(frame * 60.0);
    for (int blade = 0; blade < 2; ++blade) {
        kit::DrawRoundedBox(p, QRectF(-3, -17, 6, 34), 3, QColor(70, 70, 86), 1.8, edge);
        p.rotate(90);
    }
    p.restore();
    kit::DrawEllipse(p, QRectF(kTailHub.x() - 5, kTailHub.y() - 5, 10, 10), kit::kYellow, 1.8,
                     edge);
}

void DrawBird(QPainter& p, const QSize& s) {
    // Facing the helicopter, singing.
    kit::DrawSongbird(p, QPointF(s.width() * 0.46, s.height() * 0.5), 22, kit::kBlue);
}

}  // namespace

ORVENA_ASSETS(helicopter) {
    registry.AddPicture("JPG\\Games\\Helicopter\\Helicopter_background.bmp", {800, 600},
                        DrawBackground);
    registry.AddSprite("forms\\THelicopterGameForm\\ImgHeli.bmp",
                       "forms\\THelicopterGameForm\\ImgHeliMask.bmp", kBodySize, DrawBody);
    for (int frame = 0; frame < 3; ++frame) {
        const std::string name = "forms\\THelicopterGameForm\\ImgHeli" + std::to_string(frame + 1);
        registry.AddSprite(name + ".bmp", name + "Mask.bmp", kRotorSize,
                           [frame](QPainter& p, const QSize& s) { DrawRotor(p, s, frame); });
    }
    registry.AddSprite("forms\\THelicopterGameForm\\ImgBird.bmp",
                       "forms\\THelicopterGameForm\\ImgBirdMask.bmp", {50, 29}, DrawBird);
}
