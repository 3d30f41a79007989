// The volcano on a green island, in eleven states of growing activity: the
// quiet mountain, three of smoke (11-13), two of a glowing crater (21-22), two
// of lava welling over the rim (31-32) and three of the eruption (41-43), the
// last of which throws lava to the top of the window and down over the strip
// behind the button bar.
#include <QPainterPath>
#include <cmath>
#include <numbers>
#include <vector>

#include "SceneParts.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// The defaults describe the quiet mountain. The picture table fills these fields by position, so
// their order must not change without changing the table as well.
struct Activity {
    qreal smoke = 0;     // 0..1: how much of the smoke plume shows
    qreal glow = 0;      // 0..1: the crater's glow
    qreal fountain = 0;  // 0..1: height of the lava fountain (1 = the top of the window)
    qreal flow = 0;      // 0..1: how far the lava streams have run down
    qreal dusk = 0;      // 0..1: the sky darkening to red
    int sway = 0;        // varies the smoke and the sparks between neighbouring frames
};

// Middle of the rim. The mountain's top, smoke, lava and sparks are placed from it, but the lower
// slopes and the streams' further points are fixed, so moving it bends them.
const QPointF kCrater{400, 185};
constexpr qreal kCraterHalf = 66;
constexpr qreal kFoot = 470;

// The rim runs from x 334 to 466 and sags 7 pixels in the middle, half the offset of its control
// point. The same outline is filled as rock and used to clip the grass on the slopes.
QPainterPath MountainPath() {
    QPainterPath m;
    m.moveTo(90, kFoot + 10);
    m.cubicTo(210, 420, 300, 300, kCrater.x() - kCraterHalf, kCrater.y());
    m.quadTo(kCrater.x(), kCrater.y() + 14, kCrater.x() + kCraterHalf, kCrater.y());
    m.cubicTo(500, 300, 590, 420, 710, kFoot + 10);
    m.closeSubpath();
    return m;
}

void DrawSmoke(QPainter& p, const Activity& a) {
    // One billowing cloud made of puffs along a plume that leans with the wind.
    constexpr int kPuffs = 12;
    QPainterPath cloud;
    cloud.setFillRule(Qt::WindingFill);
    std::vector<QPointF> highlights;
    for (int i = 0; i < kPuffs; ++i) {
        // Puffs appear from the crater upwards until t reaches the smoke value: 0.25 gives three
        // puffs, 0.5 gives six and 1 gives all twelve.
        const qreal t = static_cast<qreal>(i) / kPuffs;
        if (t >= a.smoke) {
            break;
        }
        // The sway shifts the sine by 1.7 per step, so puffs wander between neighbouring frames.
        // The drift widens with height, while the squared term in the next line bends the whole
        // plume to the right.
        const qreal drift = std::sin(t * 7.0 + a.sway * 1.7) * (10.0 + t * 26.0);
        const QPointF at(kCrater.x() + t * t * 260 + drift, kCrater.y() - 22 - t * 200);
        const qreal r = 24 + t * 52;
        // Two overlapping ellipses per puff give a lumpy edge. The winding fill set above keeps
        // the overlaps solid; the odd-even rule would turn them into holes.
        cloud.addEllipse(at, r * 1.15, r * 0.85);
        cloud.addEllipse(at + QPointF(r * 0.6, r * 0.25), r * 0.7, r * 0.55);
        highlights.push_back(at + QPointF(-r * 0.35, -r * 0.3));
    }
    // Smoke 0 adds no puffs, so there is nothing to shade.
    if (cloud.isEmpty()) {
        return;
    }
    // Dusk and glow darken the smoke. The calm value is 214, and with both at 1 it falls to 214 -
    // 130 = 84, so the three channels stay within 0 to 255.
    const int grey = 214 - static_cast<int>(a.dusk * 110 + a.glow * 20);
    const QColor puff(grey, grey, grey + 10);
    QLinearGradient shade(0, kCrater.y() - 260, 0, kCrater.y());
    shade.setColorAt(0.0, kit::Shade(puff, 1.15));
    shade.setColorAt(1.0, kit::Shade(puff, 0.85));
    // Simplifying merges the ellipses into one outline, so the dark line runs round the cloud and
    // not round each puff inside it.
    kit::DrawShape(p, cloud.simplified(), shade, 2.5, kit::Shade(puff, 0.55));
    for (std::size_t i = 0; i < highlights.size(); ++i) {
        // Highlights were stored from the bottom up, so the index makes them grow with their
        // puffs, from 6 to 33.5 for a full plume.
        const qreal r = 6 + i * 2.5;
        kit::DrawEllipse(p,
                         QRectF(highlights[i].x() - r, highlights[i].y() - r * 0.6, 2 * r, 1.2 * r),
                         QColor(255, 255, 255, 90), 0);
    }
}

void DrawFountain(QPainter& p, const Activity& a) {
    // A fountain of 1 puts the tip at 185 - 195 = -10, just above the picture, while 0.18 puts it
    // at about 150.
    const qreal top = kCrater.y() - a.fountain * (kCrater.y() + 10);
    // At full strength this is 66, the half width of the crater, so the jet then fills the whole
    // mouth.
    const qreal half = 26 + a.fountain * 40;
    QPainterPath jet;
    jet.moveTo(kCrater.x() - half, kCrater.y() + 4);
    jet.cubicTo(kCrater.x() - half * 0.4, kCrater.y() - 40, kCrater.x() - half * 0.9, top + 40,
                kCrater.x(), top);
    jet.cubicTo(kCrater.x() + half * 0.9, top + 40, kCrater.x() + half * 0.4, kCrater.y() - 40,
                kCrater.x() + half, kCrater.y() + 4);
    jet.closeSubpath();
    QLinearGradient hot(0, top, 0, kCrater.y());
    hot.setColorAt(0.0, kit::kYellow);
    hot.setColorAt(0.5, kit::kOrange);
    hot.setColorAt(1.0, kit::kRed);
    loudness::DrawGlow(p, QPointF(kCrater.x(), (top + kCrater.y()) / 2), half * 2.2 + 40,
                       QColor(255, 170, 60, 130));
    kit::DrawShape(p, jet, hot, 3.0, QColor(160, 40, 20));
    // The spray at the top of the jet, bursting outwards.
    const qreal size = 0.6 + 0.4 * a.fountain;
    for (int j = -3; j <= 3; ++j) {
        // The squared term lets the outer drops hang lower, which makes an arc. The middle one
        // sits 16 below the tip, so it is still in the picture at y 6 when the tip has left it.
        const QPointF at(kCrater.x() + j * half * 0.42, top + 16 + j * j * 4.0 * size);
        const qreal r = (15 - std::abs(j) * 2.5) * size;
        kit::DrawEllipse(p, QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r),
                         std::abs(j) % 2 ? kit::kOrange : kit::kYellow, 2.5, QColor(160, 40, 20));
    }
    // Blobs of lava and rocks thrown out to the sides.
    const int blobs = 4 + static_cast<int>(a.fountain * 10);
    for (int i = 0; i < blobs; ++i) {
        const qreal side = (i % 2 == 0) ? -1.0 : 1.0;
        // Stays strictly between 0 and 1, which spaces the blobs evenly along the arc used for
        // their height.
        const qreal t = (i + 1.0) / (blobs + 1.0);
        // Odd and even sway values differ by 14 pixels, so the blobs jump between neighbouring
        // frames.
        const qreal spread = 40 + a.fountain * 220 * t + (a.sway % 2) * 14;
        // The factor is at most 0.95, so no blob's centre rises above the tip of the jet.
        const qreal height = (kCrater.y() - top) * (0.35 + 0.6 * std::sin(t * std::numbers::pi));
        const QPointF at(kCrater.x() + side * spread, kCrater.y() - height);
        const qreal r = 6 + (i % 3) * 4;
        // Every third blob is a dark rock without a glow. The same remainder sets the size, so
        // rocks have the largest radius, 14, against 6 and 10 for lava.
        if (i % 3 == 2) {
            kit::DrawEllipse(p, QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), QColor(90, 60, 50),
                             2.5, kit::kOrange);
        } else {
            loudness::DrawGlow(p, at, r * 2.2, QColor(255, 200, 80, 150));
            kit::DrawEllipse(p, QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), kit::kYellow, 2.0,
                             kit::kRed);
        }
    }
}

// A lava stream from the rim down the slope and on to the bottom edge.
void DrawFlow(QPainter& p, const QPainterPath& route, qreal progress, qreal width) {
    if (progress <= 0) {
        return;
    }
    QPainterPath run;
    run.moveTo(route.pointAtPercent(0));
    constexpr int kSteps = 60;
    for (int i = 1; i <= kSteps; ++i) {
        // Samples the route up to the given share, so a short stream follows the same path as a
        // long one. Progress must not exceed 1, because Qt accepts only 0 to 1 here.
        const qreal t = progress * i / kSteps;
        run.lineTo(route.pointAtPercent(t));
    }
    // Three strokes of one path, widest first, or the wider ones would hide the narrower. A stream
    // 20 wide gets a dark edge of 25 and a yellow core of 7.
    QPen edge(QColor(150, 40, 20), width + 5);
    edge.setCapStyle(Qt::RoundCap);
    edge.setJoinStyle(Qt::RoundJoin);
    QPen lava(kit::kOrange, width);
    lava.setCapStyle(Qt::RoundCap);
    lava.setJoinStyle(Qt::RoundJoin);
    QPen core(kit::kYellow, width * 0.35);
    core.setCapStyle(Qt::RoundCap);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(edge);
    p.drawPath(run);
    p.setPen(lava);
    p.drawPath(run);
    p.setPen(core);
    p.drawPath(run);
    p.restore();
}

// The base is on the ground and lean is how far the crown stands sideways from it; a negative
// value leans left. A palm at (80, 560) with height 150 and lean 30 has its crown at (110, 410).
void DrawPalm(QPainter& p, const QPointF& base, qreal height, qreal lean) {
    QPainterPath trunk;
    trunk.moveTo(base + QPointF(-7, 0));
    trunk.quadTo(base + QPointF(lean * 0.3 - 7, -height * 0.5), base + QPointF(lean - 4, -height));
    trunk.lineTo(base + QPointF(lean + 4, -height));
    trunk.quadTo(base + QPointF(lean * 0.3 + 7, -height * 0.5), base + QPointF(7, 0));
    trunk.closeSubpath();
    kit::DrawShape(p, trunk, kit::kWood, 2.5, kit::Shade(kit::kWood, 0.45));
    const QPointF crown = base + QPointF(lean, -height);
    for (int i = 0; i < 5; ++i) {
        // Angles from -160 to -20 in steps of 35 fan the leaves out above the crown, since y grows
        // downwards. Saving and restoring round each leaf keeps the rotations from adding up.
        const qreal angle = -160 + i * 35;
        p.save();
        p.translate(crown);
        p.rotate(angle);
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        leaf.quadTo(height * 0.25, -height * 0.16, height * 0.5, height * 0.06);
        leaf.quadTo(height * 0.25, -height * 0.02, 0, 0);
        kit::DrawShape(p, leaf, kit::kGreen, 2.5, kit::Shade(kit::kGrassDark, 0.55));
        p.restore();
    }
}

// Paints from far to near, with the activity deciding what is added and how strongly. Smoke comes
// before the lava so that streams and fountain stay visible in front of it, and the palms come
// last as the foreground.
void DrawVolcanoScene(QPainter& p, const QSize& size, const Activity& a) {
    const QRectF all(0, 0, size.width(), size.height());
    const QColor calmTop = kit::kSkyTop, calmLow = kit::kSkyHorizon;
    const QColor fireTop(120, 50, 70), fireLow(255, 150, 90);
    // A straight blend of each channel: 0 gives the first colour and 1 the second. Values outside
    // that range could give channels Qt rejects.
    auto mix = [](const QColor& x, const QColor& y, qreal t) {
        return QColor::fromRgbF(x.redF() + (y.redF() - x.redF()) * t,
                                x.greenF() + (y.greenF() - x.greenF()) * t,
                                x.blueF() + (y.blueF() - x.blueF()) * t);
    };
    kit::DrawSky(p, all, mix(calmTop, fireTop, a.dusk), mix(calmLow, fireLow, a.dusk));
    // The limit is strict, so the sun is still there at dusk 0.4 and gone at exactly 0.5.
    if (a.dusk < 0.5) {
        kit::DrawSun(p, QPointF(100, 90), 40);
    }
    kit::DrawCloud(p, QPointF(660, 80), 140);
    // The sea behind the island.
    kit::FillVerticalGradient(p, QRectF(0, 380, 800, 220),
                              mix(kit::kWater, QColor(150, 80, 90), a.dusk),
                              kit::Shade(kit::kWater, 0.7));
    const QPainterPath mountain = MountainPath();
    QLinearGradient rock(0, kCrater.y(), 0, kFoot);
    rock.setColorAt(0.0, QColor(150, 110, 90));
    rock.setColorAt(1.0, QColor(120, 96, 80));
    kit::DrawShape(p, mountain, rock, 3.0, QColor(70, 50, 40));
    // Green lower slopes and the island's shore.
    p.save();
    // Without this clip the grass for the slopes would cover the sea and sky beside the mountain.
    p.setClipPath(mountain);
    kit::DrawGrass(p, QRectF(0, 0, 800, 600), 380, 14);
    p.restore();
    kit::DrawGrass(p, QRectF(0, 0, 800, 600), 450, 15);
    if (a.glow > 0) {
        loudness::DrawGlow(p, kCrater, 60 + a.glow * 70,
                           QColor(255, 140, 40, static_cast<int>(110 + a.glow * 120)));
    }
    // Crater mouth.
    kit::DrawEllipse(
        p, QRectF(kCrater.x() - kCraterHalf, kCrater.y() - 12, 2 * kCraterHalf, 22),
        a.glow > 0 ? mix(QColor(90, 50, 40), kit::kOrange, a.glow) : QColor(90, 64, 54), 3.0,
        QColor(70, 50, 40));
    DrawSmoke(p, a);
    if (a.flow > 0) {
        QPainterPath left;
        left.moveTo(kCrater + QPointF(-40, 2));
        left.cubicTo(QPointF(320, 280), QPointF(280, 380), QPointF(220, 470));
        left.quadTo(QPointF(190, 540), QPointF(170, 600));
        QPainterPath right;
        right.moveTo(kCrater + QPointF(34, 2));
        right.cubicTo(QPointF(470, 290), QPointF(540, 370), QPointF(560, 470));
        right.quadTo(QPointF(580, 540), QPointF(620, 600));
        QPainterPath middle;
        middle.moveTo(kCrater + QPointF(0, 6));
        middle.cubicTo(QPointF(405, 300), QPointF(390, 400), QPointF(400, 470));
        middle.lineTo(QPointF(405, 600));
        // The streams run at different speeds down routes that end at the lower edge. At full flow
        // only the left one gets there; the others stop at 0.9 and 0.7 of their routes.
        DrawFlow(p, left, a.flow, 20);
        DrawFlow(p, right, a.flow * 0.9, 18);
        DrawFlow(p, middle, a.flow * 0.7, 15);
    }
    // Sparks stand in for a fountain that has not started yet, so the two don't appear together.
    // In the table below only Volcano_22 meets the second condition.
    if (a.fountain > 0) {
        DrawFountain(p, a);
    } else if (a.glow > 0.6) {
        // Sparks jumping out of the glowing crater.
        for (int i = 0; i < 6; ++i) {
            // The remainder scatters the sparks between 18 and 47 above the crater: with sway 4,
            // the first is at 18 + 20 = 38 and the third at 18 + 4 = 22.
            const QPointF at = kCrater + QPointF((i - 2.5) * 18 + (a.sway % 2) * 6,
                                                 -18 - ((i * 7 + a.sway * 5) % 30));
            kit::DrawEllipse(p, QRectF(at.x() - 6, at.y() - 6, 12, 12), kit::kYellow, 2.0,
                             kit::kRed);
        }
    }
    DrawPalm(p, QPointF(80, 560), 150, 30);
    DrawPalm(p, QPointF(720, 570), 130, -26);
    DrawPalm(p, QPointF(650, 590), 90, 18);
}

struct Picture {
    const char* name;
    Activity activity;
};
// The values are smoke, glow, fountain, flow, dusk and sway. From row to row none of them falls,
// so the activity builds up without a step back. From the second row on, sway goes up by one, so
// its odd and even effects alternate.
const Picture kPictures[] = {
    {"Volcano_background", {}},
    {"Volcano_11", {0.25, 0, 0, 0, 0, 0}},
    {"Volcano_12", {0.5, 0, 0, 0, 0, 1}},
    {"Volcano_13", {0.72, 0.15, 0, 0, 0.05, 2}},
    {"Volcano_21", {0.85, 0.5, 0, 0, 0.15, 3}},
    {"Volcano_22", {0.95, 0.85, 0, 0, 0.25, 4}},
    {"Volcano_31", {1.0, 1.0, 0.18, 0.15, 0.4, 5}},
    {"Volcano_32", {1.0, 1.0, 0.3, 0.3, 0.5, 6}},
    {"Volcano_41", {1.0, 1.0, 0.55, 0.55, 0.7, 7}},
    {"Volcano_42", {1.0, 1.0, 0.75, 0.75, 0.85, 8}},
    {"Volcano_43", {1.0, 1.0, 1.0, 1.0, 1.0, 9}},
};

}  // namespace

ORVENA_ASSETS(volcano) {
    for (const Picture& picture : kPictures) {
        // The lambda keeps its own copy of the activity. Scenes here depend on a whole Activity
        // and not on a state number, so they are registered directly instead of through AddScene.
        const Activity activity = picture.activity;
        registry.AddPicture(
            std::string("JPG\\Games\\Volcano\\") + picture.name + ".bmp", loudness::kScreen,
            [activity](QPainter& p, const QSize& s) { DrawVolcanoScene(p, s, activity); });
    }
}
