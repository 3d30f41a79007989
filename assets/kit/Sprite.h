#pragma once
// Pictures and sprite pairs. A sprite is drawn by the exercises with SRCPAINT of
// the mask, then SRCAND of the figure: the mask is white where the figure is and
// black elsewhere; the figure stands on a white ground.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <functional>
#include <vector>

namespace kit {

using DrawFunction = std::function<void(QPainter&, const QSize&)>;

struct SpritePair {
    QImage figure;  // the figure on white
    QImage mask;    // white figure, black ground
};

// Opaque RGB32 canvas filled with ground; draw runs with an anti-aliased painter.
QImage DrawPicture(const QSize& size, const DrawFunction& draw, const QColor& ground = Qt::white);

// draw paints the figure on a transparent canvas; whatever it covers at least
// half-opaque becomes figure, the rest ground.
SpritePair DrawSprite(const QSize& size, const DrawFunction& draw);

// Paints, at the painter's origin, the part of a full-size picture that starts at
// `at`: a piece laid over that picture (an arrow on the menu, a button on its
// panel) then carries exactly the ground behind it.
void DrawPartOf(QPainter& painter, const QPoint& at, const QSize& full, const DrawFunction& draw);

// Frames of an animation side by side, for looking at a sequence in one preview.
QImage ContactSheet(const std::vector<QImage>& frames, int columns, int gap = 8,
                    const QColor& ground = QColor(90, 90, 90));

// Phase of frame index in [0, 1): frames of a loop spread evenly over one turn.
double FramePhase(int frame, int frameCount);

}  // namespace kit
