#pragma once
// Small square button faces (the bottom bar's glyphs, the launcher's switches).
// Icons are drawn on a 100x100 grid that is mapped onto the face, so one icon
// serves every glyph size; outlines of 7-8 grid units come out at 2-3 px on 32 px.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <functional>

#include "Palette.h"

namespace kit {

using IconFunction = std::function<void(QPainter&)>;  // draws on the 100x100 grid

struct GlyphStyle {
    QColor face = kButtonFace;
    QColor ground = QColor(40, 40, 48);  // corners outside the rounded face
    qreal radius = 7.0;                  // corner radius in pixels
};

// Up: raised face; down: darker, sunken face with the icon one pixel lower and
// to the right, so a pair reads as a button being pressed.
QImage DrawGlyph(const QSize& size, bool pressed, const IconFunction& icon,
                 const GlyphStyle& style = {});

// Maps the 100x100 icon grid onto rect (keeping it square and centred).
void MapIconGrid(QPainter& painter, const QRectF& rect);

}  // namespace kit
