// A tall friendly house with a glass lift shaft. The lift car rides up the
// shaft with the voice; beside it a column of six windows, one of which the
// teacher lights as the floor to reach. The window pictures are cut out of
// the same house, so copying one over the background changes only the panes.
#include <QPainterPath>

#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/SceneStates.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

const QRect kWindowColumn{447, 59, 55, 388};
// The six windows, top to bottom (design grid, where a click lights them).
constexpr int kWindowTop[6] = {60, 128, 198, 267, 336, 405};
constexpr int kWindowHeight = 40;
const QColor kWall{246, 196, 150};
const QColor kRoof{200, 80, 76};

void DrawWindow(QPainter& p, int n, bool lit) {
    const QRectF pane(kWindowColumn.x() + 4, kWindowTop[n] + 1, kWindowColumn.width() - 8,
                      kWindowHeight - 2);
    if (lit) {
        QRadialGradient light(pane.center(), pane.width());
        light.setColorAt(0.0, QColor(255, 248, 190));
        light.setColorAt(1.0, QColor(255, 200, 80));
        kit::DrawRoundedBox(p, pane, 4, light, 3.0, kit::kOutline);
        // Someone waving from the window.
        const QPointF head = pane.center() + QPointF(0, 2);
        kit::DrawEllipse(p, QRectF(head.x() - 7, head.y() - 8, 14, 14), kit::kCream, 2.0,
                         kit::kOutline);
        kit::DrawEllipse(p, QRectF(head.x() - 4, head.y() - 4, 2.5, 3), kit::kOutline, 0);
        kit::DrawEllipse(p, QRectF(head.x() + 1.5, head.y() - 4, 2.5, 3), kit::kOutline, 0);
        p.save();
        p.setPen(kit::Outline(1.5, kit::kOutline));
        p.drawArc(QRectF(head.x() - 4, head.y() - 3, 8, 6), 200 * 16, 140 * 16);
        p.setPen(kit::Outline(3.0, kit::kCream));
        p.drawLine(head + QPointF(9, 6), head + QPointF(16, -6));
        p.restore();
        kit::DrawRoundedBox(p, QRectF(pane.left() + 3, pane.bottom() - 8, pane.width() - 6, 6), 2,
                            kit::kRed, 1.5, kit::kOutline);
    } else {
        QLinearGradient night(pane.topLeft(), pane.bottomLeft());
        night.setColorAt(0.0, QColor(70, 90, 150));
        night.setColorAt(1.0, QColor(40, 52, 100));
        kit::DrawRoundedBox(p, pane, 4, night, 3.0, kit::kOutline);
        p.save();
        p.setPen(kit::Outline(1.5, QColor(150, 170, 220)));
        p.drawLine(pane.topLeft() + QPointF(8, 6), pane.topLeft() + QPointF(16, 14));
        p.restore();
    }
    p.save();
    p.setPen(kit::Outline(2.0, kit::kOutline));
    p.drawLine(QPointF(pane.center().x(), pane.top()), QPointF(pane.center().x(), pane.bottom()));
    p.restore();
    // Window sill.
    kit::DrawRoundedBox(p, QRectF(pane.left() - 3, pane.bottom() - 1, pane.width() + 6, 5), 2,
                        kit::kCream, 1.5, kit::kOutline);
}

void DrawHouse(QPainter& p, int lit) {
    const QRectF all(0, 0, 800, 600);
    kit::DrawSky(p, all);
    kit::DrawSun(p, QPointF(90, 80), 44);
    kit::DrawCloud(p, QPointF(690, 90), 130);
    kit::DrawCloud(p, QPointF(130, 250), 110);
    // The house stands on grass well above the button bar (which covers y 547
    // and below): its base at 532, just under the car's lowest place (529).
    kit::DrawGrass(p, all, 500, 3);
    kit::DrawTree(p, QPointF(150, 530), 150);
    kit::DrawTree(p, QPointF(680, 534), 170, kit::Shade(kit::kGreen, 0.9));
    // The house: brick wall, roof, door.
    const QRectF wall(290, 40, 240, 492);
    QLinearGradient bricks(wall.topLeft(), wall.topRight());
    bricks.setColorAt(0.0, kit::Shade(kWall, 0.95));
    bricks.setColorAt(1.0, kit::Shade(kWall, 0.82));
    kit::DrawRoundedBox(p, wall, 6, bricks, 3.0, kit::kOutline);
    QPainterPath roof;
    roof.moveTo(270, 44);
    roof.lineTo(410, 0);
    roof.lineTo(550, 44);
    roof.closeSubpath();
    kit::DrawShape(p, roof, kRoof, 3.0, kit::kOutline);
    p.save();
    p.setPen(kit::Outline(1.5, kit::Shade(kWall, 0.7)));
    for (int row = 0; row < 24; ++row) {
        const qreal y = 60 + row * 20;
        const qreal shift = (row % 2) * 18;
        for (qreal x = 400 + shift; x < 522; x += 36) p.drawLine(QPointF(x, y), QPointF(x + 20, y));
    }
    p.restore();
    // The glass shaft the car rides in (x 316..384, y 16..531).
    const QRectF shaft(314, 16, 72, 517);
    kit::DrawRoundedBox(p, shaft, 8, QColor(196, 230, 246), 3.0, kit::kOutline);
    p.save();
    p.setPen(kit::Outline(3.0, QColor(140, 150, 170)));
    p.drawLine(QPointF(322, 20), QPointF(322, 530));
    p.drawLine(QPointF(378, 20), QPointF(378, 530));
    p.setPen(kit::Outline(1.5, QColor(110, 110, 130)));
    p.drawLine(QPointF(350, 16), QPointF(350, 60));
    p.restore();
    // Floor marks along the shaft, one per window, numbered from the top as
    // the exercise numbers its windows (the lit window 1 is the top one).
    for (int n = 0; n < 6; ++n) {
        kit::DrawRoundedBox(p, QRectF(392, kWindowTop[n] + 12, 40, 16), 8, kit::kYellow, 2.0,
                            kit::kOutline);
        kit::DrawText(p, QRectF(392, kWindowTop[n] + 11, 40, 16), QString::number(n + 1), 13,
                      kit::kOutline);
    }
    for (int n = 0; n < 6; ++n) DrawWindow(p, n, lit == n + 1);
    // Front door at the bottom right, with its step on the grass.
    kit::DrawRoundedBox(p, QRectF(450, 458, 52, 72), 10, kit::kWood, 3.0, kit::kOutline);
    kit::DrawEllipse(p, QRectF(490, 494, 6, 6), kit::kYellow, 1.5, kit::kOutline);
    kit::DrawRoundedBox(p, QRectF(442, 530, 68, 7), 3, QColor(190, 190, 200), 2.0, kit::kOutline);
}

void DrawCar(QPainter& p, const QSize& s) {
    const QRectF box(2, 8, s.width() - 4, s.height() - 10);
    kit::DrawRoundedBox(p, box, 6, kit::kRed, 3.0, kit::kOutline);
    // The floor light on top.
    kit::DrawEllipse(p, QRectF(s.width() / 2.0 - 7, 0, 14, 12), kit::kYellow, 2.0, kit::kOutline);
    // Two doors with round windows, a little passenger in one.
    const QRectF left(8, 18, 21, 74);
    const QRectF right(31, 18, 21, 74);
    kit::DrawRoundedBox(p, left, 3, kit::Shade(kit::kRed, 1.2), 2.0, kit::kOutline);
    kit::DrawRoundedBox(p, right, 3, kit::Shade(kit::kRed, 1.2), 2.0, kit::kOutline);
    kit::DrawEllipse(p, QRectF(10, 26, 17, 17), QColor(200, 235, 255), 2.0, kit::kOutline);
    kit::DrawEllipse(p, QRectF(33, 26, 17, 17), QColor(200, 235, 255), 2.0, kit::kOutline);
    kit::DrawEllipse(p, QRectF(36, 30, 11, 11), kit::kCream, 1.5, kit::kOutline);
    kit::DrawEllipse(p, QRectF(39, 33, 2, 2.5), kit::kOutline, 0);
    kit::DrawEllipse(p, QRectF(43, 33, 2, 2.5), kit::kOutline, 0);
}

}  // namespace

ORVENA_ASSETS(elevator) {
    kit::AddScene(registry, "JPG\\Games\\Elevator\\Elevator_background.bmp", DrawHouse, 0);
    for (int n = 0; n <= 6; ++n) {
        kit::AddCrop(registry, kit::Numbered("JPG\\Games\\Elevator\\Windows_%d.bmp", n),
                     kWindowColumn, DrawHouse, n);
    }
    registry.AddSprite("forms\\TElevatorGameForm\\ImgElevator.bmp",
                       "forms\\TElevatorGameForm\\ImgElevatorMask.bmp", {60, 99}, DrawCar);
}
