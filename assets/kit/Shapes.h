#pragma once
// Basic drawing helpers: outlines, gradients, rounded shapes, text. All take the
// painter the caller set up and leave its pen and brush as they found them.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace kit {

// A round-capped outline pen; 2.5 px reads as "2-3 px" at design size.
QPen Outline(qreal width = 2.5, const QColor& colour = QColor(52, 40, 64));

// colour made lighter (factor > 1) or darker (factor < 1), keeping its hue.
QColor Shade(const QColor& colour, qreal factor);

// Liberation Sans (the stand-in for Arial) at a pixel size.
QFont Font(int pixelSize, bool bold = true);

// Anti-aliased painter over an image, ready for the helpers below.
void PreparePainter(QPainter& painter);

void FillVerticalGradient(QPainter& painter, const QRectF& rect, const QColor& top,
                          const QColor& bottom);
void FillRadialGradient(QPainter& painter, const QRectF& rect, const QColor& centre,
                        const QColor& edge);

// Filled shape with an outline; outlineWidth 0 draws no outline.
void DrawShape(QPainter& painter, const QPainterPath& path, const QBrush& fill,
               qreal outlineWidth = 2.5, const QColor& outline = QColor(52, 40, 64));
void DrawRoundedBox(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& fill,
                    qreal outlineWidth = 2.5, const QColor& outline = QColor(52, 40, 64));
void DrawEllipse(QPainter& painter, const QRectF& rect, const QBrush& fill,
                 qreal outlineWidth = 2.5, const QColor& outline = QColor(52, 40, 64));

// A raised, glossy face (buttons, keys, panels): gradient fill, a light band at
// the top; pressed flips the light so it looks pushed in.
void DrawBevelBox(QPainter& painter, const QRectF& rect, qreal radius, const QColor& face,
                  bool pressed, qreal outlineWidth = 2.0);

// Regular star with `points` tips; innerRatio is the inner radius / outer radius.
QPainterPath StarPath(const QPointF& centre, qreal outerRadius, qreal innerRatio = 0.45,
                      int points = 5, qreal rotationDegrees = -90.0);
QPainterPath HeartPath(const QRectF& rect);
// Arrow pointing along angleDegrees (0 = right, 90 = down), body and head in rect units.
QPainterPath ArrowPath(const QPointF& centre, qreal length, qreal bodyWidth, qreal headWidth,
                       qreal angleDegrees);

// Text centred (or aligned) in rect; outlined text has a halo for busy grounds.
void DrawText(QPainter& painter, const QRectF& rect, const QString& text, int pixelSize,
              const QColor& colour, bool bold = true, int alignment = Qt::AlignCenter);
void DrawOutlinedText(QPainter& painter, const QRectF& rect, const QString& text, int pixelSize,
                      const QColor& fill, const QColor& halo, qreal haloWidth = 3.0,
                      bool bold = true);

}  // namespace kit
