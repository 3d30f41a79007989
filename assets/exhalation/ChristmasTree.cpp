// A snowy fir tree on a winter evening. A garland winds round it with thirteen
// dark bulbs, which the exercise lights one by one with the bulb sprite; the
// pale star on top is replaced by the two looks of the lit star when it blinks.
#include <QPainterPath>
#include <array>
#include <cmath>

#include "Pieces.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Size of the lit sprite. BulbCentre derives the dark bulbs' positions from it too.
const QSize kBulbSize{23, 21};
// Top-left corners of the bulbs, in the order they light up.
constexpr std::array<QPoint, 13> kBulbs{{{525, 403},
                                         {465, 405},
                                         {392, 405},
                                         {320, 384},
                                         {268, 355},
                                         {220, 312},
                                         {299, 312},
                                         {371, 303},
                                         {425, 273},
                                         {465, 243},
                                         {420, 222},
                                         {379, 199},
                                         {335, 172}}};
// Clips the star in the background and crops the lit looks, so all three cover the same pixels.
// Its centre has x 398, the tree's axis.
const QRect kStarPlace{382, 59, 32, 30};
// Axis of the trunk and tiers only. Bulbs, baubles and the star have coordinates of their own and
// do not follow a change here.
constexpr qreal kTrunkX = 398;

// Handed through the scene function as a plain int and cast back in DrawChristmasScene.
enum StarLook { kStarPale, kStarGold, kStarRose };

// Heights of the tip and of the skirt's edge, and half the skirt's width there. The first tier,
// with halfWidth 104, spans x 294 to 502 at y 222.
struct Tier {
    qreal top, bottom, halfWidth;
};
// From the top down; each tier's skirt hangs over the one below.
constexpr std::array<Tier, 4> kTiers{
    {{80, 222, 104}, {140, 336, 184}, {236, 414, 210}, {318, 482, 238}}};

// The extra pixel matches the centre used in DrawLitBulb, so the lit sprite placed at the corner
// lands on the dark bulb. Corner (525, 403) gives (536.5, 414.5).
QPointF BulbCentre(const QPoint& corner) {
    return QPointF(corner) + QPointF(kBulbSize.width() / 2.0, kBulbSize.height() / 2.0 + 1);
}

// Traces the outline from the tip down the right side, along the skirt from right to left, and
// back up the left side. The scallops' control points lie 16 px above the edge; a quadratic curve
// reaches half of that, so each arch rises 8 px.
QPainterPath TierPath(const Tier& t) {
    // A cone with a scalloped skirt of drooping branch tips.
    constexpr int kScallops = 7;
    QPainterPath path;
    path.moveTo(kTrunkX, t.top);
    path.quadTo(kTrunkX + t.halfWidth * 0.35, t.top + (t.bottom - t.top) * 0.55,
                kTrunkX + t.halfWidth, t.bottom);
    const qreal step = 2 * t.halfWidth / kScallops;
    for (int i = 0; i < kScallops; ++i) {
        const qreal x0 = kTrunkX + t.halfWidth - i * step;
        path.quadTo(x0 - step / 2, t.bottom - 16, x0 - step, t.bottom);
    }
    path.quadTo(kTrunkX - t.halfWidth * 0.35, t.top + (t.bottom - t.top) * 0.55, kTrunkX, t.top);
    path.closeSubpath();
    return path;
}

// One patch per scallop, centred on it, so kScallops must equal the count in TierPath. A patch
// spans 17 to 8 px above the skirt's edge, and so rests on the top of the arch.
void DrawTierSnow(QPainter& p, const Tier& t) {
    // Snow lying on the skirt's tips.
    constexpr int kScallops = 7;
    const qreal step = 2 * t.halfWidth / kScallops;
    for (int i = 0; i < kScallops; ++i) {
        const qreal x = kTrunkX - t.halfWidth + (i + 0.5) * step;
        kit::DrawEllipse(p, QRectF(x - step * 0.34, t.bottom - 17, step * 0.68, 9),
                         QColor(250, 252, 255), 1.5, QColor(150, 170, 210));
    }
}

void DrawTree(QPainter& p) {
    kit::DrawRoundedBox(p, QRectF(kTrunkX - 22, 470, 44, 44), 6, kit::kWood, 2.5, kit::kOutline);
    // Painted from the lowest tier up, so that each skirt covers the tip of the tier below: the
    // third ends at y 414, while the fourth begins at 318.
    for (auto it = kTiers.rbegin(); it != kTiers.rend(); ++it) {
        QLinearGradient green(kTrunkX - it->halfWidth, 0, kTrunkX + it->halfWidth, 0);
        green.setColorAt(0.0, QColor(58, 150, 86));
        green.setColorAt(0.45, QColor(84, 184, 104));
        green.setColorAt(1.0, QColor(40, 122, 74));
        kit::DrawShape(p, TierPath(*it), green, 3.0, QColor(24, 70, 48));
        DrawTierSnow(p, *it);
    }
}

void DrawGarland(QPainter& p) {
    // The wire sags between neighbouring bulbs.
    QPainterPath wire;
    // The wire runs 8 px above the bulb centres, which puts it behind the sockets drawn 10 to 5 px
    // above them.
    wire.moveTo(BulbCentre(kBulbs[0]) - QPointF(0, 8));
    for (size_t i = 1; i < kBulbs.size(); ++i) {
        const QPointF a = BulbCentre(kBulbs[i - 1]) - QPointF(0, 8);
        const QPointF b = BulbCentre(kBulbs[i]) - QPointF(0, 8);
        // A control point 14 px below the middle makes the wire sag 7 px there.
        wire.quadTo((a + b) / 2 + QPointF(0, 14), b);
    }
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(kit::Outline(2.0, QColor(30, 52, 40)));
    p.drawPath(wire);
    p.restore();
    for (const QPoint& corner : kBulbs) {
        const QPointF c = BulbCentre(corner);
        // An unlit bulb, a little smaller than the lit sprite so that it hides it whole.
        kit::DrawRoundedBox(p, QRectF(c.x() - 3.5, c.y() - 10, 7, 5), 1.5, QColor(120, 110, 90),
                            1.5, kit::kOutline);
        // At 11 x 13 this stays inside the 14 x 16 glass of DrawLitBulb about the same centre.
        // Make it larger than that glass and a dark rim would show round a lit bulb.
        kit::DrawEllipse(p, QRectF(c.x() - 5.5, c.y() - 6, 11, 13), QColor(150, 160, 190), 1.8,
                         kit::kOutline);
        kit::DrawEllipse(p, QRectF(c.x() - 3, c.y() - 3.5, 3, 4), QColor(220, 226, 240), 0);
    }
}

// Each bauble is 16 px across and hangs from a 5 px hook that ends at its upper edge. The
// gradient's centre and the white spot sit up and to the left, so the light seems to come from
// there.
void DrawBaubles(QPainter& p) {
    struct Bauble {
        QPointF at;
        QColor colour;
    };
    const Bauble baubles[] = {
        {{362, 150}, kit::kRed},    {{436, 192}, kit::kBlue},   {{346, 252}, kit::kViolet},
        {{268, 300}, kit::kYellow}, {{520, 306}, kit::kPink},   {{440, 348}, kit::kRed},
        {{250, 404}, kit::kBlue},   {{590, 440}, kit::kYellow}, {{336, 448}, kit::kPink},
        {{470, 458}, kit::kViolet}, {{205, 456}, kit::kRed},    {{548, 380}, kit::kGreen}};
    for (const Bauble& b : baubles) {
        p.save();
        p.setPen(kit::Outline(1.5, QColor(30, 52, 40)));
        p.drawLine(b.at - QPointF(0, 13), b.at - QPointF(0, 8));
        p.restore();
        QRadialGradient shine(b.at - QPointF(3, 3), 10);
        shine.setColorAt(0.0, kit::Shade(b.colour, 1.45));
        shine.setColorAt(1.0, kit::Shade(b.colour, 0.9));
        kit::DrawEllipse(p, QRectF(b.at.x() - 8, b.at.y() - 8, 16, 16), shine, 2.0, kit::kOutline);
        kit::DrawEllipse(p, QRectF(b.at.x() - 4.5, b.at.y() - 5, 4, 4), QColor(255, 255, 255, 220),
                         0);
    }
}

// Draws one look at the same centre, (398, 75). The pale star returns early, without glow or
// gradient. The lit looks are not painted over the pale one: each belongs to its own rendering of
// the scene, so their outlines need not hide it.
void DrawStar(QPainter& p, StarLook look) {
    const QPointF c = QRectF(kStarPlace).center() + QPointF(0, 1);
    if (look == kStarPale) {
        kit::DrawShape(p, kit::StarPath(c, 13.5, 0.46), QColor(214, 200, 150), 2.0, kit::kOutline);
        return;
    }
    const bool gold = look == kStarGold;
    exhalation::DrawGlow(p, c, 16, gold ? QColor(255, 250, 190, 230) : QColor(255, 190, 210, 230));
    if (!gold) {
        // Rays between the points: the second look seems to twinkle.
        kit::DrawShape(p, kit::StarPath(c, 15.5, 0.2, 5, -54), QColor(255, 246, 210), 0);
    }
    QRadialGradient fill(c - QPointF(3, 3), 14);
    fill.setColorAt(0.0, gold ? QColor(255, 255, 210) : QColor(255, 236, 200));
    fill.setColorAt(1.0, gold ? kit::kYellow : QColor(255, 128, 96));
    kit::DrawShape(p, kit::StarPath(c, gold ? 14.5 : 13.0, 0.46), fill, 2.0,
                   gold ? QColor(170, 100, 20) : QColor(160, 40, 60));
}

// The far hill goes first and the near one overlaps it; both paths close along the screen's lower
// edge. The near crest stays between y 470 and 505, since a cubic curve keeps within its control
// points, so the snow gradient can start at 470.
void DrawSnowyGround(QPainter& p) {
    QPainterPath far;
    far.moveTo(0, 430);
    far.cubicTo(160, 395, 300, 420, 420, 440);
    far.cubicTo(560, 410, 690, 400, 800, 425);
    far.lineTo(800, 600);
    far.lineTo(0, 600);
    far.closeSubpath();
    kit::DrawShape(p, far, QColor(214, 226, 248), 2.5, QColor(140, 156, 200));
    QPainterPath near;
    near.moveTo(0, 500);
    near.cubicTo(180, 470, 300, 500, 400, 505);
    near.cubicTo(520, 500, 650, 470, 800, 495);
    near.lineTo(800, 600);
    near.lineTo(0, 600);
    near.closeSubpath();
    QLinearGradient snow(0, 470, 0, 600);
    snow.setColorAt(0.0, QColor(250, 252, 255));
    snow.setColorAt(1.0, QColor(210, 222, 246));
    kit::DrawShape(p, near, snow, 2.5, QColor(140, 156, 200));
}

// base is the middle of the bottom edge, and the proportions follow from w. For w = 90 at (110,
// 440) the walls are 63 high from y 377, the roof's peak is at 332, and the eaves reach 10.8 px
// beyond each wall.
void DrawCottage(QPainter& p, const QPointF& base, qreal w) {
    const qreal h = w * 0.7;
    kit::DrawRoundedBox(p, QRectF(base.x() - w / 2, base.y() - h, w, h), 3, QColor(196, 120, 96),
                        2.5, kit::kOutline);
    QPainterPath roof;
    roof.moveTo(base.x() - w * 0.62, base.y() - h + 4);
    roof.lineTo(base.x(), base.y() - h - w * 0.5);
    roof.lineTo(base.x() + w * 0.62, base.y() - h + 4);
    roof.closeSubpath();
    kit::DrawShape(p, roof, QColor(250, 252, 255), 2.5, QColor(120, 136, 186));
    kit::DrawRoundedBox(p, QRectF(base.x() - w * 0.18, base.y() - h * 0.7, w * 0.36, w * 0.3), 3,
                        QColor(255, 214, 110), 2.0, kit::kOutline);
}

// Paints back to front. It runs once for each star look, and star must change nothing outside
// kStarPlace, or the lit crops would no longer match the background round them.
void DrawChristmasScene(QPainter& p, int star) {
    const QRectF all(0, 0, exhalation::kScreen.width(), exhalation::kScreen.height());
    kit::FillVerticalGradient(p, all, QColor(44, 56, 128), QColor(150, 140, 210));
    exhalation::DrawDots(p, QRectF(0, 0, 800, 330), 11, 50, 1.3, QColor(255, 255, 240));
    for (const QPointF& twinkle : {QPointF(210, 70), QPointF(600, 50), QPointF(700, 170),
                                   QPointF(90, 230), QPointF(520, 120)}) {
        kit::DrawSparkle(p, twinkle, 7, QColor(255, 250, 210));
    }
    // A smiling crescent moon.
    QPainterPath moon;
    moon.addEllipse(QPointF(110, 100), 42, 42);
    QPainterPath bite;
    bite.addEllipse(QPointF(132, 84), 38, 38);
    // Cutting a circle offset to the upper right leaves the crescent at the lower left.
    kit::DrawShape(p, moon.subtracted(bite), QColor(255, 238, 160), 2.5, QColor(170, 130, 60));
    DrawCottage(p, QPointF(110, 440), 90);
    DrawCottage(p, QPointF(700, 436), 76);
    // Must follow the cottages: the far hill passes above their base lines and hides their feet.
    DrawSnowyGround(p);
    DrawTree(p);
    DrawBaubles(p);
    // After the baubles, so that wire and bulbs lie over them and no bauble covers a bulb the
    // exercise lights.
    DrawGarland(p);
    // Gifts under the tree.
    kit::DrawRoundedBox(p, QRectF(300, 478, 58, 46), 4, kit::kRed, 2.5, kit::kOutline);
    kit::DrawRoundedBox(p, QRectF(324, 478, 10, 46), 0, kit::kYellow, 1.5, kit::kOutline);
    kit::DrawRoundedBox(p, QRectF(446, 488, 70, 38), 4, kit::kBlue, 2.5, kit::kOutline);
    kit::DrawRoundedBox(p, QRectF(446, 500, 70, 9), 0, kit::kPink, 1.5, kit::kOutline);
    exhalation::DrawDots(p, QRectF(0, 0, 800, 545), 23, 70, 2.2, QColor(255, 255, 255, 230));
    // Last, so that no snowflake lies on the star the exercise replaces, and
    // only inside its picture, so that the lit looks fit the background round it.
    p.save();
    p.setClipRect(kStarPlace);
    DrawStar(p, static_cast<StarLook>(star));
    p.restore();
}

// For the 23 x 21 sprite the centre is (11.5, 11.5) and the glass spans x 4.5 to 18.5. The rays
// have fixed ends in the margins beside it, so a change of kBulbSize means placing them anew.
void DrawLitBulb(QPainter& p, const QSize& size) {
    const QPointF c(size.width() / 2.0, size.height() / 2.0 + 1);
    p.save();
    p.setPen(kit::Outline(2.0, QColor(255, 200, 40)));
    for (const QLineF& ray : {QLineF(1, c.y(), 4, c.y()), QLineF(19, c.y(), 22, c.y()),
                              QLineF(3, 19, 5.5, 16.5), QLineF(20, 19, 17.5, 16.5)}) {
        p.drawLine(ray);
    }
    p.restore();
    kit::DrawRoundedBox(p, QRectF(c.x() - 4, 0.8, 8, 6), 1.5, QColor(210, 170, 60), 1.5,
                        kit::kOutline);
    QRadialGradient glass(c - QPointF(2, 2), 9);
    glass.setColorAt(0.0, QColor(255, 255, 230));
    glass.setColorAt(0.55, QColor(255, 226, 80));
    glass.setColorAt(1.0, QColor(255, 150, 40));
    kit::DrawEllipse(p, QRectF(c.x() - 7, c.y() - 6.5, 14, 16), glass, 1.8, QColor(180, 80, 20));
}

}  // namespace

ORVENA_ASSETS(christmas_tree) {
    const exhalation::Scene scene = DrawChristmasScene;
    exhalation::AddScene(registry, "JPG\\Games\\ChristmasTree\\ChristmasTree_background.bmp", scene,
                         kStarPale);
    registry.AddSprite("forms\\TChristmasTreeGameForm\\ImgLight.bmp",
                       "forms\\TChristmasTreeGameForm\\ImgLightMask.bmp", kBulbSize, DrawLitBulb);
    // Both crops come from the full scene and carry the background round the star, so they are
    // registered without a mask and belong at kStarPlace's corner.
    exhalation::AddCrop(registry, "forms\\TChristmasTreeGameForm\\ImgHeadLight_0.bmp", kStarPlace,
                        scene, kStarGold);
    exhalation::AddCrop(registry, "forms\\TChristmasTreeGameForm\\ImgHeadLight_1.bmp", kStarPlace,
                        scene, kStarRose);
}
