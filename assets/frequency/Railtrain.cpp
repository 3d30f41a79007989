// The railtrain: a green locomotive waits on the rails in a summer valley;
// its chimney stands under the place where the steam puff rises and falls.
// The puff has five frames that billow one into the next; the bird is the
// target the teacher sets for the puff.
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "Bird.h"
#include "kit/Palette.h"
#include "kit/SceneStates.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"
#include "kit/Sprite.h"

namespace {

constexpr qreal kHorizon = 350;
constexpr qreal kRail = 494;
const QSize kPuffSize(80, 50);
const QColor kEngine(96, 178, 110);
const QColor kTrim(232, 84, 76);

void DrawWheel(QPainter& p, const QPointF& c, qreal r) {
    kit::DrawEllipse(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), kTrim, 3.0);
    kit::DrawEllipse(p, QRectF(c.x() - r * 0.7, c.y() - r * 0.7, r * 1.4, r * 1.4),
                     kit::Shade(kTrim, 1.2), 2.0);
    p.setPen(kit::Outline(2.5, kit::kOutline));
    for (int i = 0; i < 4; ++i) {
        const qreal a = i * std::numbers::pi / 4;
        const QPointF d(std::cos(a) * r * 0.7, std::sin(a) * r * 0.7);
        p.drawLine(c - d, c + d);
    }
    kit::DrawEllipse(p, QRectF(c.x() - r * 0.2, c.y() - r * 0.2, r * 0.4, r * 0.4), kit::kYellow,
                     2.0);
}

void DrawRails(QPainter& p) {
    for (qreal x = -10; x < 800; x += 34)
        kit::DrawRoundedBox(p, QRectF(x, kRail - 4, 22, 16), 3, kit::kWood, 2.0);
    kit::DrawRoundedBox(p, QRectF(-10, kRail - 6, 820, 7), 3, QColor(170, 170, 186), 2.0);
}

void DrawLocomotive(QPainter& p) {
    // Tender with coal behind the cab.
    kit::DrawRoundedBox(p, QRectF(-20, 392, 78, 76), 6, kit::Shade(kEngine, 0.85), 2.5);
    kit::DrawEllipse(p, QRectF(-14, 378, 66, 30), QColor(70, 64, 76), 2.5);
    // Cab with its window and roof.
    kit::DrawRoundedBox(p, QRectF(62, 334, 92, 134), 6, kEngine, 2.5);
    kit::DrawRoundedBox(p, QRectF(52, 322, 112, 18), 6, kTrim, 2.5);
    kit::DrawRoundedBox(p, QRectF(80, 352, 56, 46), 8, QColor(190, 230, 250), 2.5);
    // Boiler, its bands, the dome and the chimney under the steam.
    kit::DrawRoundedBox(p, QRectF(150, 392, 184, 66), 30, kEngine, 2.5);
    p.setPen(kit::Outline(4.0, kit::kYellow));
    for (qreal x : {190.0, 250.0, 300.0}) p.drawLine(QPointF(x, 396), QPointF(x, 454));
    kit::DrawEllipse(p, QRectF(258, 374, 34, 26), kit::kYellow, 2.5);
    kit::DrawRoundedBox(p, QRectF(207, 376, 26, 22), 3, QColor(70, 64, 76), 2.5);
    kit::DrawRoundedBox(p, QRectF(199, 366, 42, 14), 5, QColor(90, 84, 96), 2.5);
    // Lamp and cow-catcher at the front.
    kit::DrawEllipse(p, QRectF(326, 404, 20, 20), kit::kYellow, 2.5);
    QPainterPath catcher;
    catcher.moveTo(326, 458);
    catcher.lineTo(360, 486);
    catcher.lineTo(318, 486);
    catcher.closeSubpath();
    kit::DrawShape(p, catcher, kTrim, 2.5);
    kit::DrawRoundedBox(p, QRectF(60, 456, 270, 16), 5, QColor(70, 64, 76), 2.5);
    DrawWheel(p, QPointF(104, 466), 26);
    DrawWheel(p, QPointF(190, 462), 30);
    DrawWheel(p, QPointF(262, 462), 30);
    DrawWheel(p, QPointF(314, 474), 16);
    p.setPen(kit::Outline(5.0, kit::kOutline));
    p.drawLine(QPointF(190, 470), QPointF(262, 470));
}

void DrawValley(QPainter& p, int) {
    const QRectF all(0, 0, 800, 600);
    kit::DrawSky(p, all);
    kit::DrawSun(p, QPointF(610, 105), 50);
    kit::DrawCloud(p, QPointF(90, 80), 130);
    kit::DrawCloud(p, QPointF(520, 190), 110);
    kit::DrawGrass(p, all, kHorizon, 9);
    kit::DrawTree(p, QPointF(470, kHorizon + 90), 150);
    kit::DrawTree(p, QPointF(720, kHorizon + 80), 180, kit::Shade(kit::kGreen, 0.9));
    for (const QPointF& at :
         {QPointF(420, 560), QPointF(560, 540), QPointF(640, 575), QPointF(760, 548)})
        kit::DrawFlower(p, at, 36, at.x() > 600 ? kit::kYellow : kit::kPink);
    p.fillRect(QRectF(0, kRail - 18, 800, 40), kit::Shade(kit::kEarth, 1.25));
    DrawRails(p);
    DrawLocomotive(p);
}

// A frame of the puff: three round clouds that swell and drift in turn, so
// that the five frames played in a loop billow.
void DrawPuffFrame(QPainter& p, const QSize& s, int frame) {
    const double phase = kit::FramePhase(frame, 5);
    for (int i = 0; i < 3; ++i) {
        const qreal turn = 2 * std::numbers::pi * (phase + i / 3.0);
        const qreal r = 13 + 3.5 * std::sin(turn);
        const QPointF c(s.width() * (0.27 + 0.23 * i) + 3 * std::cos(turn),
                        s.height() * (i == 1 ? 0.42 : 0.56) - 3 * std::sin(turn));
        kit::DrawPuff(p, c, r, QColor(226, 232, 244));
    }
}

}  // namespace

ORVENA_ASSETS(railtrain) {
    kit::AddScene(registry, "JPG\\Games\\Railtrain\\Railtrain_background.bmp", DrawValley, 0);
    for (int frame = 0; frame < 5; ++frame) {
        registry.AddSprite(
            kit::Numbered("forms\\TRailtrainGameForm\\ImgCloud%d.bmp", frame + 1),
            kit::Numbered("forms\\TRailtrainGameForm\\ImgCloud%dMask.bmp", frame + 1), kPuffSize,
            [frame](QPainter& p, const QSize& s) { DrawPuffFrame(p, s, frame); });
    }
    registry.AddSprite(
        "forms\\TRailtrainGameForm\\ImgBird.bmp", "forms\\TRailtrainGameForm\\ImgBirdMask.bmp",
        {61, 43}, [](QPainter& p, const QSize& s) { frequency::DrawFlyingBird(p, s, kit::kBlue); });
}
