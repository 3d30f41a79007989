/*
 * Paints the boards and paper strips in layers, each call covering what is already there, so a
 * board must be drawn before its strips.
 */
#include "LauncherBoards.h"

#include "kit/Shapes.h"

namespace launcher {

void DrawBoard(QPainter& p, const QRectF& rect) {
    // The shadow's pen and brush end at restore, so they do not leak into the caller's drawing.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(rect.translated(5, 6), 22, 22);
    p.restore();
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, kit::Shade(kBoard, 1.25));
    gradient.setColorAt(1.0, kBoard);
    kit::DrawRoundedBox(p, rect, 22, gradient, 3.0, kBoardEdge);
    kit::DrawRoundedBox(p, rect.adjusted(7, 7, -7, -7), 16, Qt::NoBrush, 1.5,
                        kit::Shade(kBoard, 0.8));
}

void DrawPaperStrip(QPainter& p, const QRectF& rect, qreal radius) {
    kit::DrawRoundedBox(p, rect, radius, kPaper, 1.5, kit::Shade(kBoard, 0.7));
}

void DrawSwitchStrips(QPainter& p) {
    for (const int y : {434, 477, 521}) {
        // Two pixels below the button's y: 434 gives a strip from 436 to 468.
        DrawPaperStrip(p, QRectF(90, y + 2, 232, 32));
    }
}

}  // namespace launcher
