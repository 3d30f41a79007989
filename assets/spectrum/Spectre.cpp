// The spectre's stage: a calm evening-blue board around the two black boxes the
// curves are drawn in (the reference box above, the current one below), with a
// rainbow of little bars and notes between them. The exercise draws the boxes
// itself; they are drawn here too so the picture looks whole on its own.
#include <QPainterPath>
#include <cmath>

#include "kit/Palette.h"
#include "kit/SceneStates.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

const QRectF kUpperBox(30, 50, 740, 190);
const QRectF kLowerBox(30, 300, 740, 190);

void DrawBox(QPainter& p, const QRectF& box) {
    // A soft shadow and a rounded wooden-toy frame around the exercise's box.
    kit::DrawRoundedBox(p, box.adjusted(-12, -12, 12, 12), 16, kit::Shade(kit::kViolet, 1.15), 2.5);
    p.fillRect(box.adjusted(-1, -1, 1, 1), Qt::white);
    p.fillRect(box.adjusted(0, 0, 0, 0), Qt::black);
}

// Little equaliser bars in the rainbow's colours, low sounds left, high right.
void DrawBars(QPainter& p, qreal top, qreal height) {
    const QColor colours[] = {kit::kRed,  kit::kOrange, kit::kYellow, kit::kGreen,
                              kit::kBlue, kit::kViolet, kit::kPink};
    constexpr int kBars = 28;
    for (int i = 0; i < kBars; ++i) {
        const qreal h = height * (0.35 + 0.65 * std::abs(std::sin(i * 0.55 + 0.6)));
        const qreal x = 150 + i * 18.5;
        kit::DrawRoundedBox(p, QRectF(x, top + height - h, 12, h), 4, colours[i * 7 / kBars], 2.0);
    }
}

void DrawSpectreScene(QPainter& p, int) {
    kit::FillVerticalGradient(p, QRectF(0, 0, 800, 600), QColor(70, 84, 170), QColor(120, 90, 170));
    // Clear of the boxes' frames and of the strip behind the button bar.
    for (const QPointF& at :
         {QPointF(14, 20), QPointF(786, 26), QPointF(12, 270), QPointF(788, 280)})
        kit::DrawSparkle(p, at, 8, QColor(255, 236, 160));
    DrawBox(p, kUpperBox);
    DrawBox(p, kLowerBox);
    DrawBars(p, 250, 40);
    kit::DrawNote(p, QPointF(90, 270), 34, kit::kYellow, -10);
    kit::DrawNote(p, QPointF(710, 268), 34, kit::kPink, 10);
    // The strip under the lower box, behind the button bar.
    kit::FillVerticalGradient(p, QRectF(0, 512, 800, 88), QColor(120, 90, 170),
                              QColor(96, 70, 150));
}

}  // namespace

ORVENA_ASSETS(spectre) {
    kit::AddScene(registry, "JPG\\Games\\Spectre\\Spectre_background.bmp", DrawSpectreScene, 0);
}
