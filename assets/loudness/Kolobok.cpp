// Kolobok, the round bun of the fairy tale, sitting on a stump in a forest
// clearing. As for the hippo, its face picture is cut at (302, 97) out of the
// scene in each of the four moods, so only the face changes with the voice.
#include <QPainterPath>
#include <random>

#include "Faces.h"
#include "SceneParts.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Spans 302 to 498 across and 97 to 273 down. The parts that vary stay inside: cheeks from 313 to
// 487, brows up to about 123, and the laughing mouth down to about 254.
const QRect kFaceRect{302, 97, 196, 176};
// The crust and its dots follow this point, but the eyes, cheeks and mouth have coordinates of
// their own. Moving the bun means moving those and kFaceRect as well.
const QPointF kBunCentre{400, 195};
constexpr qreal kBunRadius = 128;
const QColor kCrust{246, 190, 70};
const QColor kEdge{130, 70, 30};

void DrawSpruce(QPainter& p, const QPointF& base, qreal height) {
    kit::DrawRoundedBox(p, QRectF(base.x() - 9, base.y() - 30, 18, 30), 3, kit::kWood, 2.5,
                        kit::Shade(kit::kWood, 0.45));
    const QColor needles(60, 150, 90);
    // Tiers go from the bottom up, each 0.24 of the height above the last but 0.42 tall, so each
    // upper one overlaps the one below. They also get narrower and lighter. At height 300 the tip
    // is 292 above the base.
    for (int tier = 0; tier < 3; ++tier) {
        const qreal bottom = base.y() - 22 - tier * height * 0.24;
        const qreal half = height * (0.34 - tier * 0.08);
        QPainterPath layer;
        layer.moveTo(base.x() - half, bottom);
        layer.quadTo(base.x(), bottom + 12, base.x() + half, bottom);
        layer.lineTo(base.x(), bottom - height * 0.42);
        layer.closeSubpath();
        kit::DrawShape(p, layer, kit::Shade(needles, 0.9 + tier * 0.1), 2.5,
                       kit::Shade(needles, 0.5));
    }
}

void DrawMushroom(QPainter& p, const QPointF& base, qreal size) {
    kit::DrawRoundedBox(
        p, QRectF(base.x() - size * 0.18, base.y() - size * 0.6, size * 0.36, size * 0.6),
        size * 0.1, kit::kCream, 2.0, kit::kOutline);
    QPainterPath cap;
    cap.moveTo(base.x() - size * 0.5, base.y() - size * 0.55);
    // The cap rises only halfway to the control point, to 0.9 of size above the base: 36 for a
    // mushroom of size 40. Its lower edge at 0.55 hides the top of the stem at 0.6.
    cap.quadTo(base.x(), base.y() - size * 1.25, base.x() + size * 0.5, base.y() - size * 0.55);
    cap.closeSubpath();
    kit::DrawShape(p, cap, kit::kRed, 2.0, kit::kOutline);
    // Places are fractions of size measured from the foot of the stem, but the dots themselves
    // stay 6 wide at any size.
    for (const QPointF& dot : {QPointF(-0.2, -0.75), QPointF(0.15, -0.85), QPointF(0.3, -0.65)}) {
        kit::DrawEllipse(p,
                         QRectF(base.x() + dot.x() * size - 3, base.y() + dot.y() * size - 3, 6, 6),
                         Qt::white, 0);
    }
}

void DrawStump(QPainter& p) {
    QPainterPath body;
    body.moveTo(318, 312);
    body.lineTo(310, 420);
    body.quadTo(400, 440, 490, 420);
    body.lineTo(482, 312);
    body.closeSubpath();
    kit::DrawShape(p, body, kit::Shade(kit::kWood, 0.85), 3.0, kit::Shade(kit::kWood, 0.4));
    p.setPen(kit::Outline(2.0, kit::Shade(kit::kWood, 0.55)));
    for (qreal x : {345.0, 380.0, 425.0, 460.0}) {
        p.drawLine(QPointF(x, 330), QPointF(x - 3, 415));
    }
    // Painted after the body so that the cut face hides its straight upper edge. The grain lines
    // start at 330, just below this ellipse, which ends at 328.
    kit::DrawEllipse(p, QRectF(316, 298, 168, 30), kit::Shade(kit::kCream, 0.92), 3.0,
                     kit::Shade(kit::kWood, 0.4));
}

void DrawBun(QPainter& p, loudness::Mood mood) {
    // The light sits up and to the left of the centre. The gradient's radius of 192 nearly reaches
    // the opposite rim, so the darkest crust appears at the lower right.
    QRadialGradient crust(kBunCentre - QPointF(45, 50), kBunRadius * 1.5);
    crust.setColorAt(0.0, kit::Shade(kCrust, 1.45));
    crust.setColorAt(0.7, kCrust);
    crust.setColorAt(1.0, kit::Shade(kCrust, 0.85));
    kit::DrawEllipse(p,
                     QRectF(kBunCentre.x() - kBunRadius, kBunCentre.y() - kBunRadius,
                            2 * kBunRadius, 2 * kBunRadius),
                     crust, 3.0, kEdge);
    // Baked dots on the crust, away from the face.
    std::mt19937 generator(4);
    std::uniform_real_distribution<qreal> unit(0.0, 1.0);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kit::Shade(kCrust, 0.75));
    for (int i = 0; i < 26; ++i) {
        const qreal angle = unit(generator) * 6.283;
        // Keeps the dots in a ring from about 100 to 118 out of 128, short of the rim. Each dot
        // takes two numbers, angle first, so an extra draw would shift all later dots.
        const qreal r = kBunRadius * (0.78 + unit(generator) * 0.14);
        p.drawEllipse(kBunCentre + QPointF(std::cos(angle) * r, std::sin(angle) * r), 3, 2);
    }
    p.restore();
    const loudness::FaceLook look{kCrust, kEdge, QColor(240, 110, 90)};
    loudness::DrawEyes(p, QPointF(360, 160), QPointF(440, 160), 21, mood, look);
    loudness::DrawCheeks(p, QPointF(330, 210), QPointF(470, 210), 17, mood, look);
    loudness::DrawMouth(p, QPointF(400, 222), 110, 34, mood, look);
}

// Paints from far to near and hands the mood to the bun alone, so the scenery is the same in each
// mood.
void DrawClearing(QPainter& p, const QSize& size, int mood) {
    const QRectF all(0, 0, size.width(), size.height());
    kit::DrawSky(p, all);
    kit::DrawCloud(p, QPointF(620, 70), 140);
    kit::DrawCloud(p, QPointF(170, 60), 110);
    kit::DrawGrass(p, all, 330, 12);
    // The outer spruces are taller and stand lower in the picture than the inner pair, which makes
    // them look nearer.
    DrawSpruce(p, QPointF(70, 430), 300);
    DrawSpruce(p, QPointF(190, 380), 230);
    DrawSpruce(p, QPointF(620, 390), 240);
    DrawSpruce(p, QPointF(740, 440), 310);
    // The path the bun rolls along.
    QPainterPath path;
    path.moveTo(0, 520);
    path.cubicTo(250, 440, 550, 470, 800, 430);
    path.lineTo(800, 500);
    // The near edge is traced back from right to left, so the outline closes without crossing
    // itself.
    path.cubicTo(550, 540, 250, 520, 0, 600);
    path.closeSubpath();
    kit::DrawShape(p, path, kit::Shade(kit::kEarth, 1.35), 2.5, kit::Shade(kit::kEarth, 0.7));
    DrawStump(p);
    DrawBun(p, static_cast<loudness::Mood>(mood));
    DrawMushroom(p, QPointF(250, 470), 40);
    DrawMushroom(p, QPointF(560, 560), 52);
    kit::DrawFlower(p, QPointF(120, 575), 46, kit::kBlue);
    kit::DrawFlower(p, QPointF(680, 540), 40, kit::kPink);
}

}  // namespace

ORVENA_ASSETS(kolobok) {
    loudness::AddScene(registry, "JPG\\Games\\Kolobok\\Kolobok_background.bmp", DrawClearing, 0);
    // Cuts the faces from the same drawing as the background, so the crust around them lines up
    // when one is laid over it.
    loudness::AddSceneCrops(registry, "forms\\TKolobokGameForm\\ImgSmile_%d.bmp", 4, kFaceRect,
                            DrawClearing);
}
