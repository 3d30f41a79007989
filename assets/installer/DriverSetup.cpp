// drvsetup's header pictures: the signal unit with its microphone and USB
// cable, and the small arrow that opens the log. Both stand on the window's
// white header.
#include <QPainterPath>

#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace {

// Strokes one path twice: the 2.0 grey line on top leaves 1.25 units of the 4.5 outline showing on
// each side. The empty brush matters, since drawPath would otherwise fill the area under an open
// curve.
void DrawCable(QPainter& p, const QPainterPath& path) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kit::kOutline, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(QColor(120, 120, 132), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.restore();
}

void DrawMicrophone(QPainter& p) {
    // The curve starts inside the small box at y 30 to 38, which is painted later and hides the
    // cable's end; the red capsule then overlaps that box by 2 units.
    QPainterPath cable(QPointF(13, 36));
    cable.cubicTo(QPointF(13, 50), QPointF(20, 52), QPointF(22, 44));
    DrawCable(p, cable);
    kit::DrawRoundedBox(p, QRectF(10.5, 30, 5, 8), 1.5, kit::kOutline, 1.2);
    kit::DrawRoundedBox(p, QRectF(6, 10, 14, 22), 7, kit::kRed, 2.0);
    p.save();
    p.setPen(QPen(kit::Shade(kit::kRed, 0.7), 1.2));
    for (int y = 15; y <= 25; y += 5) p.drawLine(QPointF(9, y), QPointF(17, y));
    p.restore();
}

void DrawUnit(QPainter& p) {
    QPainterPath usb(QPointF(54, 40));
    usb.cubicTo(QPointF(60, 40), QPointF(60, 52), QPointF(56, 58));
    // Both cable ends, (54, 40) and (56, 58), lie inside boxes drawn afterwards, which cover them.
    DrawCable(p, usb);
    kit::DrawRoundedBox(p, QRectF(51, 55, 9, 7), 1.5, QColor(190, 196, 206), 1.5);
    kit::DrawBevelBox(p, QRectF(20, 28, 36, 22), 5, kit::kBlue, false, 2.0);
    kit::DrawEllipse(p, QRectF(26, 34, 7, 7), kit::kGreen, 1.5);
    kit::DrawRoundedBox(p, QRectF(37, 36, 13, 4), 2, kit::Shade(kit::kBlue, 0.7), 0);
    kit::DrawEllipse(p, QRectF(17, 40, 6, 6), QColor(190, 196, 206), 1.5);
}

void DrawLogArrow(QPainter& p, const QSize& s) {
    // Half a pixel of inset puts the 1-pixel outline on the outermost pixels: on 12x12 it runs
    // from 0.5 to 11.5. The chevron is fixed for that size and does not follow s.
    kit::DrawRoundedBox(p, QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), 2.5, kit::kBlue, 1.0);
    QPainterPath chevron;
    chevron.moveTo(3, 4.5);
    chevron.lineTo(6, 7.5);
    chevron.lineTo(9, 4.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chevron);
}

}  // namespace

ORVENA_ASSETS(drvsetup) {
    registry.AddPicture("forms\\drvsetup\\Image1.bmp", {64, 64}, [](QPainter& p, const QSize&) {
        kit::PreparePainter(p);
        // The unit comes first so that the microphone cable, ending at (22, 44), lies on top of
        // the grey disc at the unit's left edge.
        DrawUnit(p);
        DrawMicrophone(p);
    });
    registry.AddPicture("forms\\drvsetup\\Image2.bmp", {12, 12}, [](QPainter& p, const QSize& s) {
        kit::PreparePainter(p);
        DrawLogArrow(p, s);
    });
}
