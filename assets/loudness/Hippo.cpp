// The hippo in its pond, head and snout above the water. Its face picture
// (eyes, nostrils, mouth) is cut at (161, 71) out of the same scene in each of
// the four moods, so copying one over the background changes only the face:
// drowsy when quiet, then smiling, grinning and laughing as the voice grows.
#include <QPainterPath>

#include "Faces.h"
#include "SceneParts.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Has to hold whatever changes with the mood. The brows of the grin rise to about 97 and the
// laughing mouth ends near 366 with its outline, while the rectangle covers 71 to 371. It also
// ends above the waterline at 395.
const QRect kFaceRect{161, 71, 478, 300};
// Shared by the reeds, the water, the ripples and the clip that sinks the hippo, so they move
// together.
constexpr qreal kWater = 395;
const QColor kSkin{176, 156, 214};
const QColor kSnout{204, 186, 232};
const QColor kEdge{70, 50, 100};

void DrawLily(QPainter& p, const QPointF& at, qreal r, bool flower) {
    QPainterPath pad;
    pad.moveTo(at);
    // Sweeps from 20 to 340 degrees, which leaves a notch of 40 degrees open to the right; closing
    // the path through the centre cuts it out.
    pad.arcTo(QRectF(at.x() - r, at.y() - r * 0.4, 2 * r, r * 0.8), 20, 320);
    pad.closeSubpath();
    kit::DrawShape(p, pad, kit::kGreen, 2.5, kit::Shade(kit::kGrassDark, 0.6));
    if (flower) {
        for (int i = -2; i <= 2; ++i) {
            p.save();
            p.translate(at + QPointF(0, -4));
            // The petals fan out at -56, -28, 0, 28 and 56 degrees about their common base. Saving
            // and restoring inside the loop keeps the turns from adding up.
            p.rotate(i * 28);
            QPainterPath petal;
            petal.moveTo(0, 0);
            petal.quadTo(-9, -14, 0, -26);
            petal.quadTo(9, -14, 0, 0);
            kit::DrawShape(p, petal, kit::Shade(kit::kPink, 1.2), 2.0,
                           kit::Shade(kit::kPink, 0.55));
            p.restore();
        }
    }
}

void DrawReeds(QPainter& p, qreal x, qreal height) {
    p.save();
    p.setPen(kit::Outline(3.0, kit::Shade(kit::kGrassDark, 0.7)));
    for (int i = 0; i < 4; ++i) {
        const qreal bx = x + i * 12;
        // Odd stems are 26 shorter: with a height of 110 the tops alternate between 285 and 311.
        // The stems lean by -6, -2, 2 and 6, so the clump spreads out, and the even ones carry the
        // brown heads.
        const qreal top = kWater - height + (i % 2) * 26;
        p.drawLine(QPointF(bx, kWater), QPointF(bx + (i - 1.5) * 4, top));
        if (i % 2 == 0) {
            kit::DrawRoundedBox(p, QRectF(bx + (i - 1.5) * 4 - 5, top, 10, 34), 5, kit::kWood, 2.0,
                                kit::Shade(kit::kWood, 0.45));
        }
    }
    p.restore();
}

// Head covers the lower part of the ears, and the snout covers the chin. The mood reaches just the
// three face calls at the end, so the rest of the hippo is identical in each picture, as the crops
// require.
void DrawHippo(QPainter& p, loudness::Mood mood) {
    const loudness::FaceLook look{kSkin, kEdge, QColor(250, 120, 150)};
    // Ears, head and the wide snout.
    for (const qreal side : {-1.0, 1.0}) {
        const QRectF ear(400 + side * 112 - 26, 62, 52, 46);
        kit::DrawEllipse(p, ear, kSkin, 3.0, kEdge);
        kit::DrawEllipse(p, ear.adjusted(12, 11, -12, -8), kit::kPink, 0);
    }
    QRadialGradient head(QPointF(360, 120), 220);
    head.setColorAt(0.0, kit::Shade(kSkin, 1.25));
    head.setColorAt(1.0, kSkin);
    kit::DrawEllipse(p, QRectF(255, 70, 290, 220), head, 3.0, kEdge);
    QPainterPath snout;
    // Reaches down to 430, below the waterline, and relies on the caller's clip to cut it off
    // there.
    snout.addRoundedRect(QRectF(198, 200, 404, 230), 110, 110);
    QRadialGradient muzzle(QPointF(370, 250), 260);
    muzzle.setColorAt(0.0, kit::Shade(kSnout, 1.2));
    muzzle.setColorAt(1.0, kSnout);
    kit::DrawShape(p, snout, muzzle, 3.0, kEdge);
    // Nostrils.
    for (const qreal side : {-1.0, 1.0}) {
        kit::DrawEllipse(p, QRectF(400 + side * 60 - 14, 228, 28, 20), kit::Shade(kSkin, 0.55), 2.5,
                         kEdge);
    }
    loudness::DrawEyes(p, QPointF(345, 150), QPointF(455, 150), 30, mood, look);
    loudness::DrawCheeks(p, QPointF(250, 300), QPointF(550, 300), 26, mood, look);
    loudness::DrawMouth(p, QPointF(400, 312), 250, 52, mood, look);
}

// The mood arrives as a plain int because scenes are registered with an int state; it has to be
// one of the values of Mood, 0 to 3.
void DrawPondScene(QPainter& p, const QSize& size, int mood) {
    const QRectF all(0, 0, size.width(), size.height());
    kit::DrawSky(p, all);
    kit::DrawSun(p, QPointF(90, 80), 42);
    kit::DrawCloud(p, QPointF(680, 115), 140);
    // The far bank with bushes.
    kit::DrawGrass(p, QRectF(0, 0, 800, kWater + 10), 300, 9);
    kit::DrawTree(p, QPointF(80, 350), 160);
    kit::DrawTree(p, QPointF(720, 340), 180, kit::Shade(kit::kGreen, 0.9));
    DrawReeds(p, 150, 110);
    DrawReeds(p, 610, 130);
    // Water.
    kit::FillVerticalGradient(p, QRectF(0, kWater, 800, 600 - kWater), kit::Shade(kit::kWater, 1.2),
                              kit::Shade(kit::kWater, 0.8));
    p.setPen(kit::Outline(2.5, kit::Shade(kit::kWater, 0.6)));
    p.drawLine(QPointF(0, kWater), QPointF(800, kWater));
    p.save();
    // The water is already painted, so without this clip the snout would lie on top of it. The 2
    // extra let the hippo overlap the waterline and leave no gap.
    p.setClipRect(QRectF(0, 0, 800, kWater + 2));
    DrawHippo(p, static_cast<loudness::Mood>(mood));
    p.restore();
    // Ripples round the hippo and in the pond.
    p.setPen(kit::Outline(3.0, QColor(255, 255, 255, 200)));
    p.setBrush(Qt::NoBrush);
    // Starting at 180 degrees and sweeping another 180 draws the lower half of the ellipse, so the
    // ripple bends towards the viewer.
    p.drawArc(QRectF(170, kWater + 14, 460, 36), 180 * 16, 180 * 16);
    p.drawArc(QRectF(130, kWater + 40, 540, 50), 200 * 16, 140 * 16);
    for (const QPointF& at : {QPointF(90, 520), QPointF(700, 500), QPointF(560, 570)}) {
        p.drawArc(QRectF(at.x() - 40, at.y() - 6, 80, 14), 180 * 16, 180 * 16);
    }
    DrawLily(p, QPointF(100, 470), 46, true);
    DrawLily(p, QPointF(690, 555), 52, true);
    DrawLily(p, QPointF(300, 545), 34, false);
}

}  // namespace

ORVENA_ASSETS(hippo) {
    // State 0 is the drowsy mood, so the background itself already carries the quiet face. The
    // crops below use the same drawing function, which makes their edges match it.
    loudness::AddScene(registry, "JPG\\Games\\Hippo\\Hippo_background.bmp", DrawPondScene, 0);
    loudness::AddSceneCrops(registry, "forms\\THippoGameForm\\ImgSmile_%d.bmp", 4, kFaceRect,
                            DrawPondScene);
}
