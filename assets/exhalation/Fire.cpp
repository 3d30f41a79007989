// A campfire at dusk in a forest clearing. The fire's twelve pictures are cut
// out of the scene at the fire place: three of glowing embers that pulse in
// turn, then the flames in nine sizes from a small flicker to a full fire.
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>

#include "Pieces.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// The clip in DrawFireScene and the crops registered at the end share this rectangle, so whatever
// differs between pictures stays inside the area that is cut out: x 296 to 529, y 117 to 471.
const QRect kFirePlace{296, 117, 233, 354};
constexpr int kEmberFrames = 3;
constexpr int kFireSizes = 9;
constexpr int kPictures = kEmberFrames + kFireSizes;
constexpr int kCold = -1;  // the background: logs laid, nothing burning yet
const QPointF kHearth{412, 446};

// width is half the tongue's breadth, as TonguePath runs from -width to +width, and phase is a
// fraction of one full sway. DrawFlames scales x and width by its capped spread, so past a height
// of 168 the tongues only get taller.
struct Tongue {
    qreal x, height, width, phase;  // x and sizes relative to the fire's height
};
constexpr std::array<Tongue, 5> kTongues{{{0.0, 1.0, 0.3, 0.0},
                                          {-0.24, 0.66, 0.22, 0.37},
                                          {0.25, 0.74, 0.22, 0.71},
                                          {-0.42, 0.38, 0.16, 0.55},
                                          {0.41, 0.44, 0.16, 0.15}}};

// One curve climbs from the left foot to the tip, one comes down to the right foot, and a shallow
// one closes the base. sway moves the tip and the control points next to it, while the feet stay
// put on the logs.
QPainterPath TonguePath(const QPointF& base, qreal height, qreal width, qreal sway) {
    QPainterPath t;
    const QPointF tip = base + QPointF(sway, -height);
    t.moveTo(base + QPointF(-width, 0));
    t.cubicTo(base + QPointF(-width * 1.2, -height * 0.45),
              tip + QPointF(-width * 0.25, height * 0.3), tip);
    t.cubicTo(tip + QPointF(width * 0.25, height * 0.3),
              base + QPointF(width * 1.2, -height * 0.45), base + QPointF(width, 0));
    t.quadTo(base + QPointF(0, height * 0.08), base + QPointF(-width, 0));
    return t;
}

// Flames `height` tall over the logs; phase sways the tongues.
void DrawFlames(QPainter& p, qreal height, double phase) {
    const QColor layers[] = {QColor(236, 80, 60), kit::kOrange, kit::kYellow,
                             QColor(255, 250, 210)};
    const qreal scale[] = {1.0, 0.76, 0.52, 0.28};
    // A tall fire grows upwards, not wider than the hearth.
    const qreal spread = std::min(height, 168.0);
    for (int layer = 0; layer < 4; ++layer) {
        QPainterPath fire;
        // Under the default odd-even rule the places where two tongues overlap would become holes.
        // Winding fill keeps them solid, and simplified() then joins the tongues so that no
        // outline crosses the inside.
        fire.setFillRule(Qt::WindingFill);
        const qreal h = height * scale[layer];
        const qreal w = spread * scale[layer];
        for (const Tongue& t : kTongues) {
            // Phases are counted in full turns, and 0.13 per layer keeps the inner flames a little
            // out of step with the outer ones. A tip moves at most 0.6 of w * t.width to either
            // side.
            const qreal sway = std::sin(2 * std::numbers::pi * (phase + t.phase + layer * 0.13)) *
                               w * t.width * 0.6;
            // The foot's x uses spread, not w, so the four layers of a tongue share one base. The
            // floor of 6 keeps thin tongues visible: at height 40 the outermost tongues of the
            // core would be about 1.4.
            fire.addPath(TonguePath(kHearth + QPointF(t.x * spread * 0.9, -4), h * t.height,
                                    std::max(6.0, w * t.width * (1.0 - layer * 0.08)), sway));
        }
        kit::DrawShape(p, fire.simplified(), layers[layer], layer == 0 ? 2.5 : 0.0,
                       QColor(150, 40, 30));
    }
}

void DrawLogs(QPainter& p, qreal glow) {
    // Two crossed logs and one across the front; glow (0..1) lights their cracks.
    const struct {
        QPointF centre;
        qreal angle;
    } logs[] = {{{400, 446}, 16}, {{426, 446}, -16}, {{412, 458}, 0}};
    for (const auto& log : logs) {
        p.save();
        // With the painter moved and turned, the three logs share one set of coordinates round
        // their own centre. The restore below must undo this before the next log is placed.
        p.translate(log.centre);
        p.rotate(log.angle);
        kit::DrawRoundedBox(p, QRectF(-70, -11, 140, 22), 10, kit::Shade(kit::kWood, 0.8), 2.5);
        kit::DrawEllipse(p, QRectF(56, -11, 16, 22), QColor(236, 200, 150), 2.2);
        p.setPen(kit::Outline(2.0, kit::Shade(kit::kWood, 0.5)));
        p.drawArc(QRectF(59, -6, 10, 12), 0, 360 * 16);
        // A glow of 0 leaves the cracks out, as the cold background needs. Otherwise green shifts
        // them from red towards orange: 0.48 at glow 0.4, 0.75 at glow 1.
        if (glow > 0) {
            const QColor ember = QColor::fromRgbF(1.0, 0.3 + 0.45 * glow, 0.15, 1.0);
            p.setPen(kit::Outline(3.0, ember));
            p.drawLine(QPointF(-40, -3), QPointF(-18, 2));
            p.drawLine(QPointF(-6, -4), QPointF(20, 1));
            p.drawLine(QPointF(30, 3), QPointF(48, -2));
        }
        p.restore();
    }
}

void DrawStones(QPainter& p) {
    const QPointF stones[] = {{318, 468}, {352, 478}, {392, 482},
                              {434, 482}, {474, 478}, {508, 468}};
    for (const QPointF& s : stones) {
        kit::DrawEllipse(p, QRectF(s.x() - 20, s.y() - 13, 40, 26), QColor(150, 146, 160), 2.5);
        kit::DrawEllipse(p, QRectF(s.x() - 12, s.y() - 9, 12, 6), QColor(196, 192, 206), 0);
    }
}

void DrawEmbers(QPainter& p, int frame) {
    // The glow breathes, a wisp of smoke rises and sparks jump in turn.
    const qreal glow = 0.4 + 0.3 * frame;
    exhalation::DrawGlow(p, kHearth + QPointF(0, -4), 56 + 10 * frame,
                         QColor(255, 120, 40, 90 + 40 * frame));
    DrawLogs(p, glow);
    for (int i = 0; i < 5; ++i) {
        const qreal x = kHearth.x() - 36 + i * 18;
        // The radii 4, 5.5 and 7 pass from coal to coal, so neighbours are at different stages.
        // Coal 0 has them in that order over frames 0, 1 and 2.
        const qreal r = 4 + ((i + frame) % 3) * 1.5;
        kit::DrawEllipse(p, QRectF(x - r, kHearth.y() - 14 - r, 2 * r, 2 * r),
                         (i + frame) % 2 ? kit::kOrange : kit::kRed, 1.5, QColor(150, 40, 30));
    }
    const qreal rise = 40.0 * frame;
    kit::DrawPuff(p, kHearth + QPointF(-8 + 10 * frame, -70 - rise), 18 + 4 * frame,
                  QColor(200, 196, 214));
    for (int i = 0; i < 3; ++i) {
        // A spark moves one column to the right per frame, wrapping after the third, and climbs
        // 12. Spark 0 goes from (382, 406) to (412, 394) to (442, 382).
        const QPointF spark =
            kHearth + QPointF(-30 + 30 * ((i + frame) % 3), -40 - 26 * i - 12 * frame);
        kit::DrawSparkle(p, spark, 5, kit::kYellow);
    }
}

void DrawFire(QPainter& p, int size) {
    // Sizes 1 to 9 give heights of 40 to 316. The feet stand 4 above kHearth, so the tallest tip
    // is at y 126, just inside the clip's top edge at 117.
    const qreal height = 40 + (size - 1) * 34.5;
    // The cap of 116 is just under half the fire place's width of 233; it takes hold from size 6.
    exhalation::DrawGlow(p, kHearth + QPointF(0, -height * 0.35),
                         std::min(116.0, 50 + height * 0.32), QColor(255, 170, 60, 120));
    DrawLogs(p, 1.0);
    DrawFlames(p, height, size * 0.29);
    // Sparks fly off a big fire.
    for (int i = 0; i < size / 2; ++i) {
        const qreal x = kHearth.x() + ((i * 37 + size * 13) % 140) - 70;
        const qreal y = kHearth.y() - height * (0.7 + 0.08 * (i % 3)) - 6;
        kit::DrawSparkle(p, QPointF(x, std::max(y, 130.0)), 5 + (i % 2) * 2, kit::kYellow);
    }
}

// Outside the clipped part nothing may depend on picture, or the crops would no longer match the
// background.
void DrawFireScene(QPainter& p, int picture) {
    const QRectF all(0, 0, exhalation::kScreen.width(), exhalation::kScreen.height());
    kit::FillVerticalGradient(p, all, QColor(54, 58, 132), QColor(250, 170, 140));
    exhalation::DrawDots(p, QRectF(0, 0, 800, 220), 5, 36, 1.3, QColor(255, 255, 235));
    kit::DrawEllipse(p, QRectF(640, 50, 70, 70), QColor(255, 244, 190), 2.5, QColor(180, 150, 90));
    // Hills and fir trees round the clearing.
    QPainterPath hills;
    hills.moveTo(0, 330);
    hills.cubicTo(200, 270, 330, 330, 480, 300);
    hills.cubicTo(620, 270, 720, 300, 800, 290);
    hills.lineTo(800, 600);
    hills.lineTo(0, 600);
    hills.closeSubpath();
    kit::DrawShape(p, hills, QColor(70, 110, 110), 2.5, QColor(36, 60, 70));
    for (const QPointF& fir : {QPointF(40, 380), QPointF(110, 360), QPointF(190, 390),
                               QPointF(600, 370), QPointF(680, 350), QPointF(760, 380)}) {
        QPainterPath tree;
        for (int tier = 0; tier < 3; ++tier) {
            const qreal top = fir.y() - 150 + tier * 38;
            const qreal half = 30 + tier * 12;
            tree.moveTo(fir.x(), top);
            tree.lineTo(fir.x() + half, top + 70);
            tree.lineTo(fir.x() - half, top + 70);
            tree.closeSubpath();
        }
        kit::DrawRoundedBox(p, QRectF(fir.x() - 8, fir.y() - 12, 16, 26), 3,
                            kit::Shade(kit::kWood, 0.7), 2.0);
        kit::DrawShape(p, tree.simplified(), QColor(54, 130, 96), 2.5, QColor(24, 66, 54));
    }
    QPainterPath clearing;
    clearing.moveTo(0, 420);
    clearing.cubicTo(220, 380, 560, 390, 800, 420);
    clearing.lineTo(800, 600);
    clearing.lineTo(0, 600);
    clearing.closeSubpath();
    QLinearGradient grass(0, 390, 0, 600);
    grass.setColorAt(0.0, QColor(120, 176, 96));
    grass.setColorAt(1.0, QColor(80, 136, 80));
    kit::DrawShape(p, clearing, grass, 2.5, QColor(50, 96, 60));
    // A tent on the left and a log to sit on at the right.
    QPainterPath tent;
    tent.moveTo(70, 500);
    tent.lineTo(160, 330);
    tent.lineTo(250, 500);
    tent.closeSubpath();
    kit::DrawShape(p, tent, kit::kOrange, 3.0);
    QPainterPath door;
    door.moveTo(130, 500);
    door.lineTo(160, 400);
    door.lineTo(190, 500);
    door.closeSubpath();
    kit::DrawShape(p, door, kit::Shade(kit::kOrange, 0.6), 2.5);
    kit::DrawRoundedBox(p, QRectF(580, 470, 150, 36), 16, kit::kWood, 3.0);
    kit::DrawEllipse(p, QRectF(712, 470, 24, 36), QColor(236, 200, 150), 2.5);
    // The fire place: only this part changes between the pictures.
    p.save();
    p.setClipRect(kFirePlace);
    // kCold has to be tested first: being -1, it would also pass the test for embers.
    if (picture == kCold) {
        DrawLogs(p, 0.0);
    } else if (picture < kEmberFrames) {
        DrawEmbers(p, picture);
    } else {
        // Pictures 3 to 11 become sizes 1 to 9.
        DrawFire(p, picture - kEmberFrames + 1);
    }
    p.restore();
    // The stones come after the clip is lifted because they reach below y 471. Their tops still
    // fall inside the crops and cover the foot of the fire.
    DrawStones(p);
}

}  // namespace

ORVENA_ASSETS(fire) {
    exhalation::AddScene(registry, "JPG\\Games\\Fire\\Fire_background.bmp", DrawFireScene, kCold);
    for (int picture = 0; picture < kPictures; ++picture) {
        exhalation::AddCrop(registry,
                            exhalation::Numbered("forms\\TFireGameForm\\ImgFire_%d.bmp", picture),
                            kFirePlace, DrawFireScene, picture);
    }
}
