// The evening town and its fireworks. Picture 0 is the quiet night; pictures 1
// and 2 alternate while a salute plays: in 1 the shells have just burst (small,
// bright, rockets still climbing), in 2 they have opened wide in other colours
// with sparks falling, so the sky flickers between the two.
#include <QPainterPath>
#include <cmath>
#include <numbers>
#include <random>

#include "SceneParts.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// This is no roof height as such: houses stand with their feet 80 below it, at y 510, and rise
// from there. The embankment, painted later from y 500, hides those feet.
constexpr qreal kRoofline = 430;

// The centre is in picture pixels and the radius is the reach of the opened burst. The first
// colour is for the small burst and the second for the open one, and the river streaks pick
// between them in the same way.
struct Shell {
    QPointF at;
    qreal radius;
    QColor first, second;
};
const Shell kShells[] = {
    {{190, 150}, 95, kit::kPink, kit::kYellow},
    {{420, 100}, 110, kit::kYellow, QColor(120, 220, 255)},
    {{640, 170}, 90, QColor(120, 230, 140), kit::kPink},
    {{310, 270}, 70, QColor(120, 220, 255), kit::kOrange},
    {{560, 300}, 62, kit::kOrange, QColor(200, 150, 255)},
};

// Both stages come from one radius: a shell of 95 reaches 52.25 when it has just burst and 95 when
// open. The small stage gets a wider, stronger glow relative to its size, so it looks bright and
// compact.
void DrawBurst(QPainter& p, const Shell& shell, bool open) {
    const qreal r = shell.radius * (open ? 1.0 : 0.55);
    const QColor colour = open ? shell.second : shell.first;
    QColor glow = kit::Shade(colour, 1.6);
    glow.setAlpha(open ? 45 : 90);
    loudness::DrawGlow(p, shell.at, r * (open ? 0.8 : 1.1), glow);
    const int rays = open ? 22 : 16;
    for (int i = 0; i < rays; ++i) {
        // The half step turns the open burst so that its rays don't start at angle 0 as the small
        // burst's do. With 22 rays that shift is about 8 degrees.
        const qreal angle = 2.0 * std::numbers::pi * (i + (open ? 0.5 : 0.0)) / rays;
        const QPointF dir(std::cos(angle), std::sin(angle));
        // The pen is set again for each ray, so no ray depends on the pen left by the spark drawn
        // before it.
        QPen pen(colour, open ? 3.0 : 3.5);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // Open rays start at 0.45 of the radius instead of 0.2, which leaves a hollow middle, as
        // if the stars had flown outwards.
        p.drawLine(shell.at + dir * r * (open ? 0.45 : 0.2), shell.at + dir * r * 0.9);
        // Sparks at the tips; when open they droop and trail.
        const QPointF tip = shell.at + dir * r + (open ? QPointF(0, r * 0.12) : QPointF());
        kit::DrawEllipse(p, QRectF(tip.x() - 4, tip.y() - 4, 8, 8), kit::Shade(colour, 1.5), 0);
        if (open) {
            kit::DrawEllipse(p, QRectF(tip.x() - 2, tip.y() + 10, 4, 4), colour, 0);
        }
    }
    kit::DrawEllipse(p, QRectF(shell.at.x() - 7, shell.at.y() - 7, 14, 14), Qt::white, 0);
}

// The trail's gradient runs along the line itself, from fully transparent at the launch point to
// nearly opaque at the head. The glow and white dot come last, so they sit on top of the trail's
// end.
void DrawRocket(QPainter& p, const QPointF& from, const QPointF& to, const QColor& colour) {
    QLinearGradient trail(from, to);
    trail.setColorAt(0.0, QColor(255, 220, 150, 0));
    trail.setColorAt(1.0, QColor(255, 240, 200, 230));
    QPen pen(QBrush(trail), 4.0);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(from, to);
    loudness::DrawGlow(p, to, 12, colour);
    kit::DrawEllipse(p, QRectF(to.x() - 3, to.y() - 3, 6, 6), Qt::white, 0);
}

// The seed fixes which windows are lit, so a house looks the same in the three pictures and its
// lights don't jump when they alternate. The standard leaves the distribution's algorithm open, so
// another standard library may light different windows.
void DrawHouse(QPainter& p, const QRectF& body, const QColor& wall, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> coin(0, 2);
    kit::DrawRoundedBox(p, body, 2, wall, 2.5, QColor(20, 18, 40));
    QPainterPath roof;
    roof.moveTo(body.left() - 8, body.top() + 1);
    roof.lineTo(body.center().x(), body.top() - body.width() * 0.45);
    roof.lineTo(body.right() + 8, body.top() + 1);
    roof.closeSubpath();
    kit::DrawShape(p, roof, kit::Shade(wall, 0.7), 2.5, QColor(20, 18, 40));
    // The limits keep a 16 by 20 window inside the wall. A body 84 wide and 130 high gets columns
    // at 12 and 40 and rows at 16, 50 and 84, six windows in all.
    for (qreal y = body.top() + 16; y < body.bottom() - 24; y += 34) {
        for (qreal x = body.left() + 12; x < body.right() - 22; x += 28) {
            // Values 1 and 2 of 0 to 2 count as lit, so about two windows in three glow. One
            // number is drawn per window in row order, so a change of house size also shifts the
            // pattern.
            const bool lit = coin(generator) > 0;
            kit::DrawRoundedBox(p, QRectF(x, y, 16, 20), 2,
                                lit ? QColor(255, 222, 120) : QColor(40, 44, 80), 2.0,
                                QColor(20, 18, 40));
        }
    }
}

// Paints from back to front: sky, fireworks, town, then embankment and river. Only the sky follows
// the given size; the rest uses fixed coordinates for an 800 by 600 picture.
void DrawSaluteScene(QPainter& p, const QSize& size, int picture) {
    const QRectF all(0, 0, size.width(), size.height());
    // The same seed for the three pictures keeps the stars still while the light changes.
    loudness::DrawNightSky(p, all, 21, picture != 0);
    if (picture == 1) {
        for (const Shell& shell : kShells) {
            DrawBurst(p, shell, false);
        }
        // Both trails start inside areas that houses cover later, so the rockets seem to climb
        // from behind the roofs.
        DrawRocket(p, QPointF(110, 430), QPointF(80, 280), kit::kYellow);
        DrawRocket(p, QPointF(710, 420), QPointF(735, 300), kit::kPink);
    } else if (picture == 2) {
        for (const Shell& shell : kShells) {
            DrawBurst(p, shell, true);
        }
        // The twinkles stand at or just below the places where picture 1 had its rocket heads, so
        // those rockets appear to have gone off.
        for (const QPointF& at : {QPointF(80, 280), QPointF(735, 310)}) {
            loudness::DrawTwinkle(p, at, 22, kit::kYellow);
        }
    }
    // The town along the river bank.
    const QColor walls[] = {QColor(70, 66, 120), QColor(90, 70, 120), QColor(60, 80, 120)};
    // The gap between 354 and 470 leaves room for the tower. The first and last houses run past
    // the picture's sides, so the town has no visible end.
    const qreal xs[] = {-10, 80, 170, 270, 470, 560, 650, 730};
    const qreal heights[] = {110, 150, 90, 130, 120, 160, 100, 140};
    for (int i = 0; i < 8; ++i) {
        // Seeds 3 to 10 give each house its own window pattern.
        DrawHouse(p, QRectF(xs[i], kRoofline + 60 - heights[i], 84, heights[i] + 20), walls[i % 3],
                  static_cast<unsigned>(i + 3));
    }
    // A tower with a star in the middle of the town.
    kit::DrawRoundedBox(p, QRectF(372, 330, 56, 170), 3, QColor(150, 70, 80), 2.5,
                        QColor(20, 18, 40));
    QPainterPath spire;
    spire.moveTo(364, 332);
    spire.lineTo(400, 250);
    spire.lineTo(436, 332);
    spire.closeSubpath();
    kit::DrawShape(p, spire, QColor(110, 50, 70), 2.5, QColor(20, 18, 40));
    kit::DrawShape(p, kit::StarPath(QPointF(400, 238), 16), kit::kRed, 2.0,
                   kit::Shade(kit::kRed, 0.5));
    kit::DrawEllipse(p, QRectF(382, 360, 36, 36), kit::kCream, 2.5, QColor(20, 18, 40));
    p.setPen(kit::Outline(2.5, kit::kOutline));
    // Both hands start at (400, 378), the centre of the clock face.
    p.drawLine(QPointF(400, 378), QPointF(400, 366));
    p.drawLine(QPointF(400, 378), QPointF(410, 382));
    // The embankment and the river, which mirrors the sky's colours.
    p.fillRect(QRectF(0, 500, 800, 22), QColor(90, 84, 110));
    p.setPen(kit::Outline(2.5, QColor(20, 18, 40)));
    p.drawLine(QPointF(0, 500), QPointF(800, 500));
    kit::FillVerticalGradient(p, QRectF(0, 522, 800, 78),
                              picture == 0 ? QColor(30, 40, 90) : QColor(70, 50, 120),
                              QColor(20, 26, 60));
    p.setPen(kit::Outline(2.0, QColor(255, 222, 120, 120)));
    for (qreal x = 40; x < 800; x += 90) {
        p.drawLine(QPointF(x, 536 + std::fmod(x, 3) * 8),
                   QPointF(x + 30, 536 + std::fmod(x, 3) * 8));
    }
    if (picture != 0) {
        for (const Shell& shell : kShells) {
            const QColor c = picture == 1 ? shell.first : shell.second;
            p.setPen(kit::Outline(3.0, QColor(c.red(), c.green(), c.blue(), 150)));
            // The shell's x also picks the streak's depth, so streaks don't lie in one row: 190
            // leaves 2 and gives y 560, while 420 leaves 0 and gives y 540.
            const qreal y = 540 + std::fmod(shell.at.x(), 4) * 10;
            p.drawLine(QPointF(shell.at.x() - 20, y), QPointF(shell.at.x() + 20, y));
        }
    }
}

}  // namespace

ORVENA_ASSETS(salute) {
    // The loop value is both the number for the file name and the state to draw, so the two can't
    // drift apart.
    for (int picture = 0; picture < 3; ++picture) {
        loudness::AddScene(registry,
                           loudness::Numbered("JPG\\Games\\Salute\\Salute_%d.bmp", picture),
                           DrawSaluteScene, picture);
    }
}
