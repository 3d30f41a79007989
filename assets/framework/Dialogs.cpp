// Pictures of the two tuning dialogs: the piano keyboard on which the control
// sound is chosen, and the big buttons that take the learner's lowest and
// highest sound.
#include <QPainterPath>

#include "kit/AssetRegistry.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

const QSize kPianoSize{600, 73};
const QSize kRangeButtonSize{188, 188};
// Centres of the 18 white keys C3 ... F5 on the picture, where the dialog hits
// them; between B3 and C4 the keyboard has a name plate.
constexpr int kKeyX[18] = {49,  78,  107, 136, 165, 195, 224, 295, 324,
                           353, 383, 412, 441, 470, 499, 528, 557, 587};
constexpr qreal kKeyWidth = 29.0;
// A black key follows C, D, F, G and A.
constexpr bool kBlackAfter[18] = {true,  true, false, true, true,  true, false, true,  true,
                                  false, true, true,  true, false, true, true,  false, false};

void DrawPiano(QPainter& p, const QSize& size) {
    const QRectF all(0, 0, size.width(), size.height());
    QLinearGradient wood(all.topLeft(), all.bottomLeft());
    wood.setColorAt(0.0, kit::Shade(kit::kWood, 0.9));
    wood.setColorAt(1.0, kit::Shade(kit::kWood, 0.65));
    p.fillRect(all, wood);
    // Felt strip along the top, as on a real piano.
    p.fillRect(QRectF(0, 0, size.width(), 5), QColor(150, 30, 40));
    for (int i = 0; i < 18; ++i) {
        const QRectF key(kKeyX[i] - kKeyWidth / 2.0, 5, kKeyWidth, size.height() - 6);
        QLinearGradient ivory(key.topLeft(), key.bottomLeft());
        ivory.setColorAt(0.0, QColor(236, 232, 222));
        ivory.setColorAt(0.85, Qt::white);
        ivory.setColorAt(1.0, QColor(220, 216, 206));
        kit::DrawRoundedBox(p, key.adjusted(0.5, -3, -0.5, 0), 3, ivory, 1.5, kit::kOutline);
    }
    for (int i = 0; i < 17; ++i) {
        if (!kBlackAfter[i]) {
            continue;
        }
        const qreal x = (kKeyX[i] + kKeyX[i + 1]) / 2.0;
        const QRectF key(x - 9, 5, 18, 40);
        QLinearGradient ebony(key.topLeft(), key.bottomLeft());
        ebony.setColorAt(0.0, QColor(30, 26, 34));
        ebony.setColorAt(1.0, QColor(70, 64, 76));
        kit::DrawRoundedBox(p, key.adjusted(0, -3, 0, 0), 2.5, ebony, 1.5, QColor(20, 16, 24));
    }
    // Between the two blocks the case shows, with the blocks' dark cheeks and
    // a small note low on the wood: no face there that reads as a key.
    const qreal gapLeft = kKeyX[6] + kKeyWidth / 2.0;
    const qreal gapRight = kKeyX[7] - kKeyWidth / 2.0;
    const QColor cheek = kit::Shade(kit::kWood, 0.4);
    p.fillRect(QRectF(gapLeft, 5, 4, size.height() - 5), cheek);
    p.fillRect(QRectF(gapRight - 4, 5, 4, size.height() - 5), cheek);
    kit::DrawNote(p, QPointF((gapLeft + gapRight) / 2.0, size.height() * 0.62), 20, kit::kYellow,
                  8);
}

void DrawBear(QPainter& p, const QPointF& c, qreal r) {
    const QColor fur(170, 110, 70);
    const QColor edge = kit::Shade(fur, 0.45);
    for (const qreal side : {-1.0, 1.0}) {
        const QPointF ear = c + QPointF(side * r * 0.72, -r * 0.72);
        kit::DrawEllipse(p, QRectF(ear.x() - r * 0.3, ear.y() - r * 0.3, r * 0.6, r * 0.6), fur, 3,
                         edge);
        kit::DrawEllipse(p, QRectF(ear.x() - r * 0.15, ear.y() - r * 0.15, r * 0.3, r * 0.3),
                         kit::kPink, 0);
    }
    QRadialGradient head(c - QPointF(r * 0.3, r * 0.4), r * 1.6);
    head.setColorAt(0.0, kit::Shade(fur, 1.3));
    head.setColorAt(1.0, fur);
    kit::DrawEllipse(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), head, 3, edge);
    kit::DrawEllipse(p, QRectF(c.x() - r * 0.48, c.y() + r * 0.02, r * 0.96, r * 0.78), kit::kCream,
                     2.5, edge);
    for (const qreal side : {-1.0, 1.0}) {
        const QPointF eye = c + QPointF(side * r * 0.38, -r * 0.22);
        kit::DrawEllipse(p, QRectF(eye.x() - r * 0.1, eye.y() - r * 0.12, r * 0.2, r * 0.24),
                         kit::kOutline, 0);
        kit::DrawEllipse(p, QRectF(eye.x() - r * 0.02, eye.y() - r * 0.09, r * 0.07, r * 0.07),
                         Qt::white, 0);
    }
    kit::DrawEllipse(p, QRectF(c.x() - r * 0.16, c.y() + r * 0.08, r * 0.32, r * 0.22),
                     kit::kOutline, 0);
    // Singing a long low "у".
    kit::DrawEllipse(p, QRectF(c.x() - r * 0.13, c.y() + r * 0.42, r * 0.26, r * 0.28),
                     QColor(150, 50, 60), 2.5, kit::kOutline);
}

void DrawRangeButton(QPainter& p, const QSize& size, bool high) {
    const QRectF all(0, 0, size.width(), size.height());
    kit::FillVerticalGradient(p, all, high ? kit::kSkyTop : kit::Shade(kit::kGrassLight, 1.3),
                              high ? kit::kSkyHorizon : kit::kGrassLight);
    if (high) {
        kit::DrawCloud(p, QPointF(52, 150), 80);
        kit::DrawSongbird(p, QPointF(82, 62), 62, kit::kYellow);
        kit::DrawNote(p, QPointF(135, 40), 30, kit::kViolet, 12);
        kit::DrawNote(p, QPointF(160, 78), 24, kit::kBlue, -8);
    } else {
        DrawBear(p, QPointF(78, 112), 50);
        kit::DrawNote(p, QPointF(150, 150), 30, kit::kViolet, -6);
        kit::DrawNote(p, QPointF(162, 112), 24, kit::kBlue, 10);
    }
    // The way the voice goes: up for the highest sound, down for the lowest.
    kit::DrawShape(p, kit::ArrowPath(QPointF(160, high ? 150 : 45), 60, 16, 36, high ? -90 : 90),
                   high ? kit::kOrange : kit::kBlue, 3.0,
                   kit::Shade(high ? kit::kOrange : kit::kBlue, 0.45));
    kit::DrawRoundedBox(p, all.adjusted(1.5, 1.5, -1.5, -1.5), 14, Qt::NoBrush, 3.0, kit::kOutline);
}

}  // namespace

ORVENA_ASSETS(dialogs) {
    registry.AddPicture("forms\\TControlSoundForm\\Image1.bmp", kPianoSize, DrawPiano);
    registry.AddPicture("forms\\TVoiceLevelForm\\SpeedButton1.bmp", kRangeButtonSize,
                        [](QPainter& p, const QSize& s) { DrawRangeButton(p, s, false); });
    registry.AddPicture("forms\\TVoiceLevelForm\\SpeedButton2.bmp", kRangeButtonSize,
                        [](QPainter& p, const QSize& s) { DrawRangeButton(p, s, true); });
}
