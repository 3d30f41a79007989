#pragma once
// The light wooden boards of the launcher's pictures, behind its maroon labels
// and switches, shared by the splash and the menu.
#include <QColor>
#include <QPainter>
#include <QRectF>

namespace launcher {

inline const QColor kPaper{255, 250, 235};
inline const QColor kBoard{250, 232, 190};
inline const QColor kBoardEdge{150, 96, 60};

// A rounded board with a soft shadow and an inner rim.
void DrawBoard(QPainter& painter, const QRectF& rect);
// A paper strip on a board, where one label sits.
void DrawPaperStrip(QPainter& painter, const QRectF& rect, qreal radius = 10.0);
// The strips of the three switch labels (switch buttons at x 56, y 434, 477, 521).
void DrawSwitchStrips(QPainter& painter);

}  // namespace launcher
