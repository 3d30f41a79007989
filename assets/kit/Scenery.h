#pragma once
// Landscape pieces shared by the backgrounds: sky, hills and grass, sun, clouds,
// trees, flowers. Sizes are in design pixels of the 800x600 grid.
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include "Palette.h"

namespace kit {

// Sky gradient over rect (light towards the bottom, where the horizon is).
void DrawSky(QPainter& painter, const QRectF& rect, const QColor& top = kSkyTop,
             const QColor& horizon = kSkyHorizon);
// Rolling hills filling rect from `horizonY` down, with grass tufts; seed varies the shape.
void DrawGrass(QPainter& painter, const QRectF& rect, qreal horizonY, unsigned seed = 1,
               const QColor& light = kGrassLight, const QColor& dark = kGrassDark);
// Smiling sun with soft rays.
void DrawSun(QPainter& painter, const QPointF& centre, qreal radius, bool face = true);
// Puffy cloud about `width` wide, centred on centre.
void DrawCloud(QPainter& painter, const QPointF& centre, qreal width);
// Round-crowned tree standing on baseCentre, `height` tall.
void DrawTree(QPainter& painter, const QPointF& baseCentre, qreal height,
              const QColor& crown = kGreen);
// Simple five-petal flower standing on baseCentre.
void DrawFlower(QPainter& painter, const QPointF& baseCentre, qreal height,
                const QColor& petals = kPink);

// Round little songbird facing right, beak open when singing; `size` is its body height.
void DrawSongbird(QPainter& painter, const QPointF& centre, qreal size,
                  const QColor& body = kOrange, bool singing = true);
// A floating musical note (for singing, sounds), about `size` tall.
void DrawNote(QPainter& painter, const QPointF& centre, qreal size, const QColor& colour,
              qreal tiltDegrees = 0.0);
// Rainbow arc of the given outer radius and band width, centred on centre.
void DrawRainbow(QPainter& painter, const QPointF& centre, qreal radius, qreal bandWidth);

// Night sky: deep blue gradient with twinkling stars; seed varies their places.
void DrawNightSky(QPainter& painter, const QRectF& rect, unsigned seed = 1, int stars = 60);
// Sea or lake from waterY down, with rows of soft wave crests; phase (0..1) moves them.
void DrawSea(QPainter& painter, const QRectF& rect, qreal waterY, double phase = 0.0,
             const QColor& water = kWater);
// A flame standing on baseCentre; phase (0..1) makes successive frames flicker.
void DrawFlame(QPainter& painter, const QPointF& baseCentre, qreal height, double phase = 0.0);
// A four-pointed sparkle (lights, magic, fireworks).
void DrawSparkle(QPainter& painter, const QPointF& centre, qreal radius,
                 const QColor& colour = kYellow);
// A round puff of steam or smoke.
void DrawPuff(QPainter& painter, const QPointF& centre, qreal radius,
              const QColor& colour = QColor(245, 245, 250));

}  // namespace kit
