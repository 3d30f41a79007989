#include "SceneParts.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "kit/Shapes.h"
#include "kit/Sprite.h"

namespace loudness {

std::string Numbered(const char* pattern, int number) {
  char name[256];
  std::snprintf(name, sizeof name, pattern, number);
  return name;
}

QImage DrawScene(const SceneFunction& scene, int state) {
  return kit::DrawPicture(kScreen, [&](QPainter& p, const QSize& s) { scene(p, s, state); });
}

void AddScene(kit::AssetRegistry& registry, const std::string& path, const SceneFunction& scene,
              int state) {
  registry.AddImage(path, kScreen, [scene, state] { return DrawScene(scene, state); });
}

void AddSceneCrops(kit::AssetRegistry& registry, const char* pattern, int count,
                   const QRect& rect, const SceneFunction& scene) {
  for (int state = 0; state < count; ++state) {
    registry.AddImage(Numbered(pattern, state), rect.size(),
                      [scene, state, rect] { return DrawScene(scene, state).copy(rect); });
  }
}

void DrawNightSky(QPainter& painter, const QRectF& rect, unsigned seed, const QColor& top,
                  const QColor& bottom) {
  kit::FillVerticalGradient(painter, rect, top, bottom);
  std::mt19937 generator(seed);
  std::uniform_real_distribution<qreal> unit(0.0, 1.0);
  painter.save();
  painter.setPen(Qt::NoPen);
  const int stars = static_cast<int>(rect.width() * rect.height() / 2400.0);
  for (int i = 0; i < stars; ++i) {
    const QPointF at(rect.left() + unit(generator) * rect.width(),
                     rect.top() + unit(generator) * rect.height() * 0.85);
    const qreal size = 0.8 + unit(generator) * 1.6;
    painter.setBrush(QColor(255, 250, 220, 120 + static_cast<int>(unit(generator) * 135)));
    painter.drawEllipse(at, size, size);
  }
  painter.restore();
}

void DrawTwinkle(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour) {
  if (radius <= 0.5) {
    return;
  }
  DrawGlow(painter, centre, radius * 1.1, QColor(colour.red(), colour.green(), colour.blue(), 110));
  kit::DrawShape(painter, kit::StarPath(centre, radius, 0.22, 4, -90.0), colour,
                 std::min(2.0, radius * 0.15), kit::Shade(colour, 0.6));
}

void DrawGlow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour) {
  QRadialGradient gradient(centre, radius);
  gradient.setColorAt(0.0, colour);
  QColor edge = colour;
  edge.setAlpha(0);
  gradient.setColorAt(1.0, edge);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

qreal Wave(qreal phase) {
  return 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase);
}

}  // namespace loudness
