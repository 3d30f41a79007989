// The city at night. The background is the sleeping city: dark windows, the
// lamps out, a pale moon. In picture 0 the voice has switched the city on:
// warm windows, glowing lamps, garlands of coloured lights and a lit tower.
#include <QPainterPath>
#include <random>

#include "kit/Palette.h"
#include "kit/SceneStates.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// The ground line. House and tower walls end at y 480, ten pixels below it, so the street painted
// later covers their feet.
constexpr qreal kStreet = 470;
const QColor kNightOutline(24, 22, 48);
const QColor kDarkWindow(44, 52, 92);
const QColor kWarmWindow(255, 214, 110);

// One house. The body is the wall alone; DrawRoof works out the roof from its top edge and width
// and paints outside it.
struct Building {
    QRectF body;
    QColor wall;
    enum class Roof { Flat, Pointed, Dome } roof;
};
// From left to right, each house overlapping its neighbour by five pixels. The gap from x 365 to
// 470 is kept for the tower, which stands at 372 to 462. A new house changes the seeds of those
// after it, and so their dark windows.
const Building kBuildings[] = {
    {{-10, 250, 110, 230}, QColor(92, 82, 140), Building::Roof::Flat},
    {{95, 300, 95, 180}, QColor(140, 86, 110), Building::Roof::Pointed},
    {{185, 200, 105, 280}, QColor(70, 96, 140), Building::Roof::Flat},
    {{285, 290, 80, 190}, QColor(120, 100, 150), Building::Roof::Dome},
    {{470, 280, 90, 200}, QColor(80, 110, 130), Building::Roof::Pointed},
    {{555, 220, 110, 260}, QColor(110, 80, 130), Building::Roof::Flat},
    {{660, 300, 85, 180}, QColor(140, 96, 96), Building::Roof::Dome},
    {{740, 240, 80, 240}, QColor(80, 86, 140), Building::Roof::Flat},
};

// Call it before the wall is painted, because the wall hides the roof's lower edge. The dome is a
// whole ellipse centred on the wall's top edge, so without the wall over it the lower half would
// show.
void DrawRoof(QPainter& p, const Building& b) {
    const QRectF& r = b.body;
    const QColor roof = kit::Shade(b.wall, 0.7);
    if (b.roof == Building::Roof::Pointed) {
        QPainterPath path;
        path.moveTo(r.left() - 6, r.top() + 1);
        path.lineTo(r.center().x(), r.top() - r.width() * 0.5);
        path.lineTo(r.right() + 6, r.top() + 1);
        path.closeSubpath();
        kit::DrawShape(p, path, roof, 2.5, kNightOutline);
    } else if (b.roof == Building::Roof::Dome) {
        kit::DrawEllipse(
            p, QRectF(r.left() + 6, r.top() - r.width() * 0.4, r.width() - 12, r.width() * 0.8),
            roof, 2.5, kNightOutline);
    } else {
        kit::DrawRoundedBox(p, QRectF(r.left() - 4, r.top() - 10, r.width() + 8, 12), 3, roof, 2.5,
                            kNightOutline);
    }
}

// Windows stand on a grid of 28 by 36 pixels, and a column is used only if it fits inside the
// wall. The first house, from x -10 to 100, gets columns at 2, 30 and 58; one at 86 would end at
// 104. Its rows run from y 268 to 412.
void DrawBuilding(QPainter& p, const Building& b, bool lit, unsigned seed) {
    DrawRoof(p, b);
    kit::DrawRoundedBox(p, b.body, 3, b.wall, 2.5, kNightOutline);
    // A fresh generator from the same seed gives the same dark windows each time the picture is
    // drawn.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> dice(0, 9);
    for (qreal y = b.body.top() + 18; y < kStreet - 40; y += 36) {
        for (qreal x = b.body.left() + 12; x + 18 < b.body.right() - 6; x += 28) {
            // Rolls of 2 to 9 light the window, so about eight in ten are on. The sleeping city
            // never rolls.
            const bool on = lit && dice(random) > 1;  // a few stay dark even then
            const QRectF window(x, y, 18, 22);
            if (on) kit::DrawGlow(p, window.center(), 22, QColor(255, 200, 90, 110));
            kit::DrawRoundedBox(p, window, 3, on ? kWarmWindow : kDarkWindow, 2.0, kNightOutline);
            p.setPen(kit::Outline(1.5, kNightOutline));
            p.drawLine(QPointF(window.center().x(), window.top()),
                       QPointF(window.center().x(), window.bottom()));
        }
    }
}

// The spire overhangs the wall by ten pixels on both sides. Each glow is painted before the thing
// that shines, so the star and the clock face stay crisp on top.
void DrawTower(QPainter& p, bool lit) {
    const QRectF body(372, 150, 90, 330);
    kit::DrawRoundedBox(p, body, 4, QColor(150, 80, 90), 2.5, kNightOutline);
    QPainterPath spire;
    spire.moveTo(362, 152);
    spire.lineTo(417, 40);
    spire.lineTo(472, 152);
    spire.closeSubpath();
    kit::DrawShape(p, spire, QColor(110, 56, 76), 2.5, kNightOutline);
    const QPointF star(417, 34);
    if (lit) kit::DrawGlow(p, star, 40, QColor(255, 120, 100, 160));
    kit::DrawShape(p, kit::StarPath(star, 17), lit ? QColor(255, 90, 80) : QColor(120, 60, 70), 2.0,
                   kNightOutline);
    const QPointF face(417, 215);
    if (lit) kit::DrawGlow(p, face, 56, QColor(255, 236, 170, 140));
    kit::DrawEllipse(p, QRectF(face.x() - 30, face.y() - 30, 60, 60),
                     lit ? kit::kCream : QColor(150, 150, 170), 2.5, kNightOutline);
    p.setPen(kit::Outline(3.0, kNightOutline));
    // The long hand points straight up and the short one a little below the three, so the clock
    // shows about four in both pictures.
    p.drawLine(face, face + QPointF(0, -20));
    p.drawLine(face, face + QPointF(14, 6));
    kit::DrawRoundedBox(p, QRectF(397, 400, 40, 80), 18, lit ? kWarmWindow : kDarkWindow, 2.5,
                        kNightOutline);
}

// The post is a thick dark line with a thinner, shorter one on top, which leaves a dark rim. The
// bulb comes last and covers the post's upper end.
void DrawLamp(QPainter& p, qreal x, bool lit) {
    p.setPen(kit::Outline(5, kNightOutline));
    p.drawLine(QPointF(x, 540), QPointF(x, 420));
    p.setPen(kit::Outline(3, QColor(70, 76, 110)));
    p.drawLine(QPointF(x, 538), QPointF(x, 422));
    const QPointF light(x, 410);
    if (lit) kit::DrawGlow(p, light, 60, QColor(255, 230, 140, 170));
    kit::DrawEllipse(p, QRectF(x - 13, 397, 26, 26), lit ? QColor(255, 246, 180) : kDarkWindow, 2.5,
                     kNightOutline);
}

// The wire sags to y 430, halfway to its control point at 450. Nine bulbs hang between the ends,
// which are left free for the lamps: from x 60 to 250 the fifth hangs at 155, 430.
void DrawGarland(QPainter& p, qreal fromX, qreal toX, bool lit) {
    const QColor bulbs[] = {kit::kRed, kit::kYellow, QColor(110, 220, 140), kit::kBlue, kit::kPink};
    QPainterPath wire;
    wire.moveTo(fromX, 410);
    wire.quadTo((fromX + toX) / 2, 450, toX, 410);
    p.setBrush(Qt::NoBrush);
    p.setPen(kit::Outline(1.5, kNightOutline));
    p.drawPath(wire);
    for (int i = 1; i < 10; ++i) {
        const QPointF at = wire.pointAtPercent(i / 10.0);
        const QColor colour = lit ? bulbs[i % 5] : QColor(70, 70, 96);
        if (lit) kit::DrawGlow(p, at, 12, QColor(colour.red(), colour.green(), colour.blue(), 150));
        kit::DrawEllipse(p, QRectF(at.x() - 4.5, at.y() - 2, 9, 11), colour, 1.5, kNightOutline);
    }
}

// Paints from back to front, and later layers rely on covering earlier ones. Only state 1 is lit;
// any other value gives the sleeping city.
void DrawCityScene(QPainter& p, int state) {
    const bool lit = state == 1;
    const QRectF all(0, 0, 800, 600);
    kit::DrawNightSky(p, all, 11, lit ? 70 : 40);
    const QPointF moon(110, 90);
    if (lit) kit::DrawGlow(p, moon, 80, QColor(255, 250, 210, 120));
    kit::DrawEllipse(p, QRectF(moon.x() - 36, moon.y() - 36, 72, 72),
                     lit ? QColor(255, 246, 200) : QColor(200, 204, 222), 2.5, kNightOutline);
    unsigned seed = 3;
    for (const Building& b : kBuildings) DrawBuilding(p, b, lit, seed++);
    DrawTower(p, lit);
    // The street and the pavement in front.
    p.fillRect(QRectF(0, kStreet, 800, 130), lit ? QColor(70, 66, 96) : QColor(46, 44, 70));
    p.setPen(kit::Outline(2.5, kNightOutline));
    p.drawLine(QPointF(0, kStreet), QPointF(800, kStreet));
    p.setPen(kit::Outline(5, lit ? QColor(255, 230, 150) : QColor(100, 100, 120)));
    for (qreal x = 20; x < 800; x += 80) p.drawLine(QPointF(x, 520), QPointF(x + 40, 520));
    const qreal lamps[] = {60, 250, 590, 760};
    for (int i = 0; i + 1 < 4; ++i) {
        // Joins neighbouring lamps but skips the pair 250 and 590, whose wire would hang across
        // the tower.
        if (i != 1) DrawGarland(p, lamps[i], lamps[i + 1], lit);
    }
    // The lamps come after the garlands so that their bulbs cover the wire ends, which meet them
    // at y 410.
    for (qreal x : lamps) DrawLamp(p, x, lit);
}

}  // namespace

ORVENA_ASSETS(city) {
    kit::AddScene(registry, "JPG\\Games\\City\\City_background.bmp", DrawCityScene, 0);
    // The file's number is not the state: picture 0 is drawn with state 1.
    kit::AddScene(registry, "JPG\\Games\\City\\City_0.bmp", DrawCityScene, 1);
}
