// Pictures of the template window: a sky over a meadow and a red balloon.
#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Sky and grass take the size they are given, but the sun, the cloud and the grass line at 470 are
// fixed for a picture of 800 by 600.
void DrawMeadow(QPainter& p, const QSize& s) {
    const QRectF all(0, 0, s.width(), s.height());
    kit::DrawSky(p, all);
    kit::DrawSun(p, QPointF(680, 90), 50);
    kit::DrawCloud(p, QPointF(180, 110), 160);
    kit::DrawGrass(p, all, 470);
}

// Only the width is read; the heights are fixed. At 60 wide the balloon spans x 4 to 56, and the
// string ends at y 79, just inside the sprite's height of 80.
void DrawBalloon(QPainter& p, const QSize& s) {
    const qreal w = s.width();
    QPainterPath string;
    string.moveTo(w / 2, 58);
    string.cubicTo(w / 2 - 6, 66, w / 2 + 6, 72, w / 2, 79);
    p.setPen(kit::Outline(2, kit::kOutline));
    p.drawPath(string);
    kit::DrawEllipse(p, QRectF(4, 2, w - 8, 54), kit::kRed);
    kit::DrawEllipse(p, QRectF(16, 10, 10, 16), QColor(255, 220, 215));
}

}  // namespace

ORVENA_ASSETS(template_window) {
    registry.AddPicture("JPG\\Games\\Template\\Template_background.bmp", {800, 600}, DrawMeadow);
    registry.AddSprite("forms\\TTemplateGameForm\\ImgBalloon.bmp",
                       "forms\\TTemplateGameForm\\ImgBalloonMask.bmp", {60, 80}, DrawBalloon);
}
