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

}  // namespace kit
