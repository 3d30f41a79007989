// A cup of tea on a kitchen table. The steam pictures are cut at (344, 93) out
// of the scene with no steam (0) and with three positions of the swaying
// wisps (1-3); the exercise plays 1, 2, 3, 2 while the learner blows, so the
// steam rises and sways, and shows the plain cup when the breath stops.
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "SceneParts.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Serves both as the cut-out for the steam pictures and as the limit for drawing the steam. It
// covers x 344 to 456 and y 93 to 253, so its lowest 9 pixels include the back of the cup's rim,
// which starts at y 244.
const QRect kSteamRect{344, 93, 112, 160};
constexpr qreal kTableTop = 360;
// Height of the middle of the rim's ellipse. The cup's body, the tea and the feet of the steam are
// measured from it, but the handle, heart and saucer have fixed positions and must be moved by
// hand.
constexpr qreal kRim = 262;
const QColor kCup{120, 180, 240};
const QColor kCupEdge{40, 70, 130};

void DrawWall(QPainter& p) {
    kit::FillVerticalGradient(p, QRectF(0, 0, 800, kTableTop), QColor(255, 240, 200),
                              QColor(250, 224, 180));
    // Little flowers on the wallpaper.
    p.save();
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 12; ++col) {
            // Odd rows shift by 36, half the column step, so the flowers are staggered. The lowest
            // row's petals reach y 363, just below the wall, and the tablecloth painted later
            // covers that part.
            const QPointF at(col * 72 + (row % 2) * 36 + 10, row * 48 + 20);
            p.setBrush(QColor(246, 196, 170));
            for (int petal = 0; petal < 4; ++petal) {
                const qreal angle = petal * std::numbers::pi / 2;
                p.drawEllipse(at + QPointF(std::cos(angle), std::sin(angle)) * 4.0, 3.0, 3.0);
            }
        }
    }
    p.restore();
    // A window with curtains on the left, a clock on the right.
    const QRectF window(40, 60, 200, 220);
    // The wooden box is 8 larger than the window on each side. The sky then paints over its middle
    // and leaves a ring of wood as the frame.
    kit::DrawRoundedBox(p, window.adjusted(-8, -8, 8, 8), 6, kit::kWood, 3.0,
                        kit::Shade(kit::kWood, 0.45));
    kit::DrawSky(p, window);
    kit::DrawSun(p, QPointF(190, 110), 26, false);
    kit::DrawCloud(p, QPointF(100, 130), 80);
    kit::DrawGrass(p, window, 230, 2);
    p.setPen(kit::Outline(6.0, kit::kWood));
    p.drawLine(QPointF(window.center().x(), window.top()),
               QPointF(window.center().x(), window.bottom()));
    p.drawLine(QPointF(window.left(), window.center().y()),
               QPointF(window.right(), window.center().y()));
    // Drawn again without a fill, so the edge lies cleanly over the scenery and the ends of the
    // glazing bars.
    kit::DrawRoundedBox(p, window, 2, Qt::NoBrush, 3.0, kit::Shade(kit::kWood, 0.45));
    for (const qreal side : {-1.0, 1.0}) {
        // The side factor mirrors one outline into two curtains. On the left the outer edge is x
        // 16 and the top reaches in to 76; on the right they are 264 and 204.
        const qreal x = side < 0 ? window.left() - 24 : window.right() + 24;
        QPainterPath curtain;
        curtain.moveTo(x, window.top() - 20);
        curtain.lineTo(x - side * 60, window.top() - 20);
        curtain.quadTo(x - side * 20, window.center().y(), x - side * 40, window.bottom() + 30);
        curtain.lineTo(x, window.bottom() + 30);
        curtain.closeSubpath();
        kit::DrawShape(p, curtain, kit::kPink, 2.5, kit::Shade(kit::kPink, 0.5));
    }
    // Painted after the curtains, so the rail, from y 34 to 42, hides their top edges at y 40.
    p.fillRect(QRectF(window.left() - 40, window.top() - 26, window.width() + 80, 8),
               kit::Shade(kit::kWood, 0.8));
    const QPointF clock(660, 130);
    kit::DrawEllipse(p, QRectF(clock.x() - 50, clock.y() - 50, 100, 100), kit::kCream, 3.0,
                     kit::kOutline);
    p.setPen(kit::Outline(4.0, kit::kOutline));
    p.drawLine(clock, clock + QPointF(0, -32));
    p.drawLine(clock, clock + QPointF(22, 8));
    kit::DrawEllipse(p, QRectF(clock.x() - 5, clock.y() - 5, 10, 10), kit::kRed, 0);
}

void DrawTable(QPainter& p) {
    const QRectF cloth(0, kTableTop, 800, 240);
    p.fillRect(cloth, Qt::white);
    p.save();
    p.setPen(Qt::NoPen);
    // The stripes are half transparent on purpose. One layer covers the white cloth by about 59
    // percent, and where a column crosses a row two layers cover about 83 percent, which makes the
    // darker squares of a checked cloth.
    p.setBrush(QColor(240, 96, 88, 150));
    for (qreal x = 0; x < 800; x += 40) {
        p.drawRect(QRectF(x, kTableTop, 20, 240));
    }
    for (qreal y = kTableTop; y < 600; y += 40) {
        p.drawRect(QRectF(0, y, 800, 20));
    }
    p.restore();
    p.setPen(kit::Outline(3.0, kit::kOutline));
    p.drawLine(QPointF(0, kTableTop), QPointF(800, kTableTop));
}

// The order hides the joins: the body covers the inner end of the handle, and the rim covers the
// straight line that closes the body. The cup's lowest point, y 398, is also the middle of the
// saucer.
void DrawCup(QPainter& p) {
    // Saucer.
    kit::DrawEllipse(p, QRectF(250, 372, 300, 52), kit::Shade(kCup, 1.3), 3.0, kCupEdge);
    kit::DrawEllipse(p, QRectF(320, 384, 160, 24), kit::Shade(kCup, 1.1), 2.0, kCupEdge);
    // Handle.
    QPainterPath handle;
    handle.addEllipse(QRectF(470, 282, 76, 70));
    handle.addEllipse(QRectF(488, 300, 40, 34));
    // With the odd-even rule the inner ellipse becomes a hole, and what was painted earlier shows
    // through the handle.
    handle.setFillRule(Qt::OddEvenFill);
    kit::DrawShape(p, handle, kCup, 3.0, kCupEdge);
    // Body.
    QPainterPath body;
    body.moveTo(290, kRim);
    // The two curves mirror each other about x 400, so a change to one control point needs its
    // partner changed too: 292 goes with 508, and 330 with 470.
    body.cubicTo(292, 360, 330, 398, 400, 398);
    body.cubicTo(470, 398, 508, 360, 510, kRim);
    body.closeSubpath();
    QLinearGradient glaze(290, 0, 510, 0);
    glaze.setColorAt(0.0, kit::Shade(kCup, 1.35));
    glaze.setColorAt(0.6, kCup);
    glaze.setColorAt(1.0, kit::Shade(kCup, 0.85));
    kit::DrawShape(p, body, glaze, 3.0, kCupEdge);
    // A heart on the side.
    kit::DrawShape(p, kit::HeartPath(QRectF(375, 305, 50, 44)), kit::kRed, 2.5,
                   kit::Shade(kit::kRed, 0.5));
    // Rim and the tea inside.
    kit::DrawEllipse(p, QRectF(290, kRim - 18, 220, 36), kit::Shade(kCup, 1.5), 3.0, kCupEdge);
    kit::DrawEllipse(p, QRectF(302, kRim - 11, 196, 25), QColor(190, 110, 50), 2.0,
                     QColor(120, 60, 30));
    kit::DrawEllipse(p, QRectF(330, kRim - 6, 60, 8), QColor(230, 160, 90), 0);
}

// Spout and handle are drawn first, so the round body covers the ends where they join it. The lid
// and its knob then go on top.
void DrawTeapot(QPainter& p) {
    const QColor pot(250, 200, 110);
    const QColor edge(140, 90, 30);
    QPainterPath spout;
    spout.moveTo(600, 320);
    spout.cubicTo(570, 300, 560, 270, 545, 250);
    spout.lineTo(560, 244);
    spout.cubicTo(585, 270, 600, 285, 625, 300);
    spout.closeSubpath();
    kit::DrawShape(p, spout, pot, 3.0, edge);
    QPainterPath handle;
    handle.addEllipse(QRectF(700, 260, 80, 90));
    handle.addEllipse(QRectF(718, 280, 44, 50));
    handle.setFillRule(Qt::OddEvenFill);
    kit::DrawShape(p, handle, pot, 3.0, edge);
    kit::DrawEllipse(p, QRectF(590, 240, 150, 140), pot, 3.0, edge);
    kit::DrawEllipse(p, QRectF(620, 228, 90, 26), kit::Shade(pot, 0.9), 3.0, edge);
    kit::DrawEllipse(p, QRectF(652, 212, 26, 22), kit::kRed, 2.5, edge);
    for (const QPointF& dot :
         {QPointF(630, 300), QPointF(690, 290), QPointF(660, 340), QPointF(710, 335)}) {
        kit::DrawEllipse(p, QRectF(dot.x() - 7, dot.y() - 7, 14, 14), Qt::white, 2.0, edge);
    }
}

void DrawCookies(QPainter& p) {
    kit::DrawEllipse(p, QRectF(40, 400, 190, 46), QColor(250, 250, 255), 3.0, kit::kOutline);
    for (const QPointF& at :
         {QPointF(85, 405), QPointF(140, 400), QPointF(112, 390), QPointF(180, 408)}) {
        kit::DrawEllipse(p, QRectF(at.x() - 28, at.y() - 14, 56, 28), QColor(222, 160, 90), 2.5,
                         QColor(130, 80, 40));
        kit::DrawEllipse(p, QRectF(at.x() - 6, at.y() - 6, 8, 6), QColor(110, 60, 40), 0);
        kit::DrawEllipse(p, QRectF(at.x() + 8, at.y() - 1, 7, 5), QColor(110, 60, 40), 0);
    }
}

// Expects frames 1 to 3, which give phases 0, 1/3 and 2/3 of a sway.
void DrawSteam(QPainter& p, int frame) {
    const qreal phase = (frame - 1) / 3.0;
    p.save();
    // Steam is held 2 pixels inside the cut-out. The border of each steam picture therefore equals
    // the plain scene, and no seam shows when it is laid over the background.
    p.setClipRect(kSteamRect.adjusted(2, 2, -2, -2));
    p.setBrush(Qt::NoBrush);
    for (int wisp = 0; wisp < 3; ++wisp) {
        const qreal baseX = 368 + wisp * 32;
        // The middle wisp starts 8 lower and rises 140 instead of 110. Its top is at y 104, and
        // half the 15 wide stroke brings it to 96.5, still below the clip's edge at 95.
        const qreal bottom = kRim - 18 - (wisp == 1 ? 0 : 8);
        QPainterPath path;
        path.moveTo(baseX, bottom);
        constexpr int kSteps = 24;
        for (int i = 1; i <= kSteps; ++i) {
            const qreal t = static_cast<qreal>(i) / kSteps;
            const qreal y = bottom - t * (wisp == 1 ? 140 : 110);
            // Subtracting the phase moves the wave up the wisp from frame to frame, and the offset
            // per wisp stops the three from swaying in step. The swing grows from 4 to 14 pixels;
            // the left wisp can thus reach 368 - 14 - 7.5 = 346.5, just inside the clip at 346, so
            // larger values would be cut off.
            const qreal sway = std::sin(2.0 * std::numbers::pi * (t * 1.2 - phase) + wisp * 2.0);
            path.lineTo(baseX + sway * (4 + t * 10), y);
        }
        // The wider, darker stroke goes under the white one and leaves a rim of 2.5 pixels on each
        // side, without which white steam would fade into the pale wall.
        QPen shadow(QColor(200, 170, 150, 150), 15);
        shadow.setCapStyle(Qt::RoundCap);
        p.setPen(shadow);
        p.drawPath(path);
        QPen white(QColor(255, 255, 255, 235), 10);
        white.setCapStyle(Qt::RoundCap);
        p.setPen(white);
        p.drawPath(path);
    }
    p.restore();
}

// Everything but the steam is the same in all frames, which is what lets a small cut-out replace
// part of the background. Steam comes last, in front of the wall and the cup.
void DrawTeaScene(QPainter& p, const QSize&, int frame) {
    DrawWall(p);
    DrawTable(p);
    DrawCookies(p);
    DrawTeapot(p);
    DrawCup(p);
    if (frame > 0) {
        DrawSteam(p, frame);
    }
}

}  // namespace

ORVENA_ASSETS(teacup) {
    loudness::AddScene(registry, "JPG\\Games\\Teacup\\Teacup_background.bmp", DrawTeaScene, 0);
    // Four pictures for states 0 to 3. Number 0 holds the cup without steam, the same content as
    // that part of the background.
    loudness::AddSceneCrops(registry, "forms\\TTeacupGameForm\\ImgTea_%d.bmp", 4, kSteamRect,
                            DrawTeaScene);
}
