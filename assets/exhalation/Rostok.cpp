// A sprout in a garden bed: a seed under a mound of earth, then a shoot, leaves,
// a bud, and at the last step a smiling sunflower in full bloom.
#include <QPainterPath>
#include <array>
#include <cmath>

#include "Pieces.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Paints one garden scene at seven stages of growth and registers each stage as its own picture.
// The loop at the end passes every step from 0 to kSteps to DrawRostokScene, which paints the
// fixed surroundings from back to front and calls DrawSprout for the part that grows. DrawSprout
// looks up the stem height for the step, and StemPoint turns it into positions, so leaves, bud and
// flower stay attached as the plant gets taller. Helpers that move the painter or set its pen
// restore it before they return.
constexpr int kSteps = 6;
// Foot of the stem, with y growing downwards. It lies 10 below the crest of the mound at y 436, so
// the stem rises from the face of the earth and not from its edge.
const QPointF kRoot{400, 446};
// Indexed by step. If kSteps grows, the list must grow with it: entries left out become 0, which
// would give a plant with no stem.
constexpr std::array<qreal, kSteps + 1> kStemHeight{0, 34, 80, 150, 220, 270, 300};
const QColor kStem{96, 176, 72};
const QColor kStemEdge{40, 100, 44};

QPointF StemPoint(qreal height, qreal t) {
    // A gentle S: the stem sways a little to the left and back.
    const qreal y = kRoot.y() - height * t;
    // The sine is 0 at both ends, so the tip stands straight above the root and only the middle
    // bends. At height 300, t 0.5 gives (376, 296) and t 1 gives about (400, 146).
    const qreal x = kRoot.x() - std::sin(t * 3.14159) * height * 0.08;
    return {x, y};
}

void DrawLeaf(QPainter& p, const QPointF& base, qreal length, qreal angleDegrees) {
    p.save();
    p.translate(base);
    // The leaf is built along the positive x axis with its base at the origin, so this angle alone
    // aims it. Positive angles turn clockwise in Qt: -20 points right and slightly up, and -160 is
    // its mirror image on the left.
    p.rotate(angleDegrees);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(length * 0.3, -length * 0.42, length * 0.8, -length * 0.3, length, 0);
    leaf.cubicTo(length * 0.8, length * 0.3, length * 0.3, length * 0.42, 0, 0);
    QLinearGradient fill(0, -length * 0.4, 0, length * 0.4);
    fill.setColorAt(0.0, kit::Shade(kit::kGreen, 1.2));
    fill.setColorAt(1.0, kit::Shade(kit::kGreen, 0.85));
    kit::DrawShape(p, leaf, fill, 2.5, kStemEdge);
    p.setPen(kit::Outline(1.8, kStemEdge));
    p.drawLine(QPointF(length * 0.1, 0), QPointF(length * 0.8, 0));
    p.restore();
}

void DrawStem(QPainter& p, qreal height) {
    QPainterPath stem;
    stem.moveTo(StemPoint(height, 0));
    for (int i = 1; i <= 10; ++i) {
        stem.lineTo(StemPoint(height, i / 10.0));
    }
    p.save();
    p.setBrush(Qt::NoBrush);
    // The same path is stroked twice, wide and dark first, then narrow and light. The widths 11
    // and 6 leave an edge of 2.5 on each side; in the other order the edge colour would hide the
    // stem.
    p.setPen(kit::Outline(11, kStemEdge));
    p.drawPath(stem);
    p.setPen(kit::Outline(6, kStem));
    p.drawPath(stem);
    p.restore();
}

void DrawBud(QPainter& p, const QPointF& top, bool opening) {
    if (opening) {
        for (int i = 0; i < 5; ++i) {
            p.save();
            p.translate(top + QPointF(0, -14));
            // Five petals fan out around the upright at -60, -30, 0, 30 and 60 degrees.
            p.rotate(-60 + i * 30);
            QPainterPath petal;
            petal.moveTo(0, 0);
            petal.quadTo(8, -14, 0, -34);
            petal.quadTo(-8, -14, 0, 0);
            kit::DrawShape(p, petal, kit::kYellow, 2.2, QColor(190, 120, 20));
            p.restore();
        }
    }
    QPainterPath bud;
    bud.moveTo(top + QPointF(0, 6));
    bud.cubicTo(top + QPointF(-26, 0), top + QPointF(-16, -30), top + QPointF(0, -38));
    bud.cubicTo(top + QPointF(16, -30), top + QPointF(26, 0), top + QPointF(0, 6));
    if (opening) {
        // An opening bud drops the closed outline and becomes a shallow cup, so that the petals
        // above it stay visible.
        bud = QPainterPath();
        bud.moveTo(top + QPointF(-22, -12));
        bud.quadTo(top + QPointF(0, 16), top + QPointF(22, -12));
        bud.quadTo(top + QPointF(0, -2), top + QPointF(-22, -12));
    }
    kit::DrawShape(p, bud, kit::Shade(kit::kGreen, 0.9), 2.5, kStemEdge);
}

void DrawSunflower(QPainter& p, const QPointF& centre) {
    constexpr int kPetals = 16;
    for (int ring = 0; ring < 2; ++ring) {
        for (int i = 0; i < kPetals; ++i) {
            p.save();
            p.translate(centre);
            // Petals stand 22.5 degrees apart. The half step turns the second ring by 11.25
            // degrees, which puts its shorter orange petals (tips at 74, not 84) over the gaps of
            // the yellow ring.
            p.rotate(360.0 * (i + ring * 0.5) / kPetals);
            QPainterPath petal;
            // Petals start 30 from the centre, inside the seed disc of radius 40. The disc is
            // drawn after them and hides their inner ends.
            petal.moveTo(0, -30);
            petal.quadTo(16, -54, 0, -84 + ring * 10);
            petal.quadTo(-16, -54, 0, -30);
            kit::DrawShape(p, petal, ring == 0 ? kit::kYellow : kit::kOrange, 2.2,
                           QColor(190, 110, 20));
            p.restore();
        }
    }
    QRadialGradient seeds(centre - QPointF(10, 10), 50);
    seeds.setColorAt(0.0, QColor(170, 110, 60));
    seeds.setColorAt(1.0, QColor(110, 66, 36));
    kit::DrawEllipse(p, QRectF(centre.x() - 40, centre.y() - 40, 80, 80), seeds, 3.0);
    // A happy face.
    for (qreal side : {-14.0, 14.0}) {
        kit::DrawEllipse(p, QRectF(centre.x() + side - 5, centre.y() - 14, 10, 13), kit::kOutline,
                         0);
        kit::DrawEllipse(p, QRectF(centre.x() + side - 2, centre.y() - 12, 4, 4), Qt::white, 0);
    }
    kit::DrawEllipse(p, QRectF(centre.x() - 30, centre.y() + 2, 14, 9), QColor(255, 130, 120, 170),
                     0);
    kit::DrawEllipse(p, QRectF(centre.x() + 16, centre.y() + 2, 14, 9), QColor(255, 130, 120, 170),
                     0);
    p.save();
    p.setPen(kit::Outline(3.0, kit::kOutline));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right. From 200
    // degrees over 140 the arc runs through the bottom of the ellipse, which makes a smile.
    p.drawArc(QRectF(centre.x() - 16, centre.y() - 10, 32, 28), 200 * 16, 140 * 16);
    p.restore();
}

void DrawSeed(QPainter& p) {
    p.save();
    p.translate(kRoot + QPointF(0, -2));
    p.rotate(-20);
    kit::DrawEllipse(p, QRectF(-19, -12, 38, 24), QColor(120, 84, 56), 2.5);
    p.setPen(kit::Outline(2.5, QColor(230, 210, 170)));
    p.drawLine(QPointF(-10, 0), QPointF(10, 0));
    p.restore();
}

void DrawSprout(QPainter& p, int step) {
    // The step is not checked here and must lie between 0 and kSteps.
    const qreal h = kStemHeight[step];
    if (step == 0) {
        DrawSeed(p);
        return;
    }
    DrawStem(p, h);
    const QPointF top = StemPoint(h, 1.0);
    // Seed leaves at the top while it is young, then pairs of true leaves along the stem.
    if (step <= 2) {
        const qreal size = step == 1 ? 26 : 40;
        DrawLeaf(p, top, size, -160);
        DrawLeaf(p, top, size, -20);
        return;
    }
    const int pairs = step - 1;
    // Step 3 has two pairs, and from step 4 on the number stays at three. The pairs grow with the
    // step and shrink up the stem: the lowest is 70 long at step 3 and 88 at step 6, where the
    // third is 68.
    for (int pair = 0; pair < std::min(pairs, 3); ++pair) {
        const qreal t = 0.3 + pair * 0.22;
        const qreal size = 70 - pair * 10 + (step - 3) * 6;
        // The left leaf sits a little lower than its partner, so the two do not sprout from one
        // point. The 6 degrees per pair make higher leaves stand steeper on both sides.
        DrawLeaf(p, StemPoint(h, t), size, -155 + pair * 6);
        DrawLeaf(p, StemPoint(h, t + 0.08), size, -25 - pair * 6);
    }
    if (step == 3) {
        DrawLeaf(p, top, 34, -140);
        DrawLeaf(p, top, 34, -40);
    } else if (step < kSteps) {
        // Step 4 gets a closed bud and step 5 an opening one.
        DrawBud(p, top, step == kSteps - 1);
    } else {
        // Lifting the centre by the radius of the seed disc puts the tip of the stem on the disc's
        // lower rim. The flower comes after the stem, so its lower petals cover the stem's end.
        DrawSunflower(p, top + QPointF(0, -40));
    }
}

void DrawMound(QPainter& p) {
    QPainterPath mound;
    mound.moveTo(220, 470);
    // Both curves have a control point level with the crest at y 436, so they meet there without a
    // kink.
    mound.cubicTo(260, 420, 340, 436, 400, 436);
    mound.cubicTo(460, 436, 540, 420, 580, 470);
    mound.closeSubpath();
    QLinearGradient earth(0, 420, 0, 470);
    earth.setColorAt(0.0, kit::Shade(kit::kEarth, 1.1));
    earth.setColorAt(1.0, kit::Shade(kit::kEarth, 0.85));
    kit::DrawShape(p, mound, earth, 3.0, kit::Shade(kit::kEarth, 0.55));
    for (const QPointF& pebble :
         {QPointF(300, 455), QPointF(350, 446), QPointF(470, 452), QPointF(520, 460)}) {
        kit::DrawEllipse(p, QRectF(pebble.x() - 5, pebble.y() - 3, 10, 6),
                         kit::Shade(kit::kEarth, 0.7), 0);
    }
}

void DrawWateringCan(QPainter& p, const QPointF& at) {
    kit::DrawRoundedBox(p, QRectF(at.x(), at.y(), 70, 56), 12, kit::kBlue, 3.0);
    QPainterPath spout;
    spout.moveTo(at + QPointF(4, 30));
    spout.lineTo(at + QPointF(-40, 4));
    spout.lineTo(at + QPointF(-44, 12));
    spout.lineTo(at + QPointF(4, 44));
    spout.closeSubpath();
    kit::DrawShape(p, spout, kit::Shade(kit::kBlue, 0.9), 3.0);
    kit::DrawEllipse(p, QRectF(at.x() - 52, at.y() - 4, 14, 22), kit::Shade(kit::kBlue, 1.2), 2.5);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(kit::Outline(7, kit::kOutline));
    // The handle runs anticlockwise from its right end over the top. It uses the stem's method of
    // a dark stroke under a narrower coloured one, so both arcs need the same rectangle and
    // angles.
    p.drawArc(QRectF(at.x() + 26, at.y() - 16, 58, 54), 0, 150 * 16);
    p.setPen(kit::Outline(3.5, kit::kBlue));
    p.drawArc(QRectF(at.x() + 26, at.y() - 16, 58, 54), 0, 150 * 16);
    p.restore();
}

void DrawLadybird(QPainter& p, const QPointF& at) {
    kit::DrawEllipse(p, QRectF(at.x() - 16, at.y() - 6, 12, 12), kit::kOutline, 0);
    // The body overlaps the head drawn before it, leaving just the front of the head in view.
    kit::DrawEllipse(p, QRectF(at.x() - 10, at.y() - 10, 22, 20), kit::kRed, 2.2);
    p.save();
    p.setPen(kit::Outline(1.8, kit::kOutline));
    p.drawLine(at + QPointF(1, -9), at + QPointF(1, 9));
    p.restore();
    for (const QPointF& dot : {QPointF(-4, -3), QPointF(6, -4), QPointF(-3, 5), QPointF(6, 4)}) {
        kit::DrawEllipse(p, QRectF(at.x() + dot.x() - 2.5, at.y() + dot.y() - 2.5, 5, 5),
                         kit::kOutline, 0);
    }
}

void DrawButterfly(QPainter& p, const QPointF& at, const QColor& wings) {
    for (qreal side : {-1.0, 1.0}) {
        kit::DrawEllipse(p, QRectF(at.x() + (side < 0 ? -26 : 2), at.y() - 22, 24, 22), wings, 2.2);
        kit::DrawEllipse(p, QRectF(at.x() + (side < 0 ? -20 : 2), at.y() - 2, 18, 16),
                         kit::Shade(wings, 0.85), 2.2);
    }
    // Drawn last, the body covers the gap of 4 between the left and right wings.
    kit::DrawRoundedBox(p, QRectF(at.x() - 3, at.y() - 20, 6, 34), 3, kit::kOutline, 0);
}

void DrawRostokScene(QPainter& p, int step) {
    const QRectF all(0, 0, exhalation::kScreen.width(), exhalation::kScreen.height());
    kit::DrawSky(p, all);
    kit::DrawSun(p, QPointF(110, 96), 52);
    kit::DrawCloud(p, QPointF(600, 90), 160);
    kit::DrawCloud(p, QPointF(330, 60), 100);
    kit::DrawRainbow(p, QPointF(660, 380), 150, 12);
    kit::DrawGrass(p, all, 360, 3);
    kit::DrawTree(p, QPointF(90, 430), 170);
    kit::DrawTree(p, QPointF(730, 420), 140, kit::Shade(kit::kGreen, 0.9));
    for (const QPointF& f :
         {QPointF(160, 520), QPointF(540, 545), QPointF(60, 560), QPointF(720, 560)}) {
        kit::DrawFlower(p, f, 44, f.x() < 400 ? kit::kPink : kit::kViolet);
    }
    DrawMound(p);
    DrawWateringCan(p, QPointF(610, 440));
    DrawLadybird(p, QPointF(250, 500));
    // The sprout must follow the mound, or the earth would cover the seed and the foot of the
    // stem.
    DrawSprout(p, step);
    if (step == kSteps) {
        DrawButterfly(p, QPointF(560, 190), kit::kPink);
        DrawButterfly(p, QPointF(250, 250), kit::kBlue);
        for (const QPointF& s :
             {QPointF(300, 120), QPointF(510, 110), QPointF(280, 330), QPointF(520, 300)}) {
            kit::DrawSparkle(p, s, 14, kit::kYellow);
        }
    }
}

}  // namespace

ORVENA_ASSETS(rostok) {
    // The upper bound is included, giving Rostok_0 to Rostok_6. The step serves both as the number
    // in the name and as the argument for the drawing.
    for (int step = 0; step <= kSteps; ++step) {
        exhalation::AddScene(registry,
                             exhalation::Numbered("JPG\\Games\\Rostok\\Rostok_%d.bmp", step),
                             DrawRostokScene, step);
    }
}
