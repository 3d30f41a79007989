#include "Pieces.h"

#include <cstdio>
#include <random>

namespace exhalation {

std::string Numbered(const char* pattern, int number) {
  char name[256];
  std::snprintf(name, sizeof name, pattern, number);
  return name;
}

QImage DrawScene(const Scene& scene, int state) {
  return kit::DrawPicture(kScreen, [&](QPainter& p, const QSize&) { scene(p, state); });
}

void AddScene(kit::AssetRegistry& registry, const std::string& path, const Scene& scene,
              int state) {
  registry.AddImage(path, kScreen, [scene, state] { return DrawScene(scene, state); });
}

void AddCrop(kit::AssetRegistry& registry, const std::string& path, const QRect& rect,
             const Scene& scene, int state) {
  registry.AddImage(path, rect.size(),
                    [scene, state, rect] { return DrawScene(scene, state).copy(rect); });
}

void DrawGlow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour) {
  QRadialGradient glow(centre, radius);
  QColor inner = colour;
  QColor outer = colour;
  outer.setAlpha(0);
  glow.setColorAt(0.0, inner);
  glow.setColorAt(1.0, outer);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

void DrawDots(QPainter& painter, const QRectF& rect, unsigned seed, int count, qreal radius,
              const QColor& colour) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<qreal> unit(0.0, 1.0);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  for (int i = 0; i < count; ++i) {
    const QPointF at(rect.left() + unit(generator) * rect.width(),
                     rect.top() + unit(generator) * rect.height());
    const qreal r = radius * (0.5 + unit(generator));
    painter.drawEllipse(at, r, r);
  }
  painter.restore();
}

}  // namespace exhalation
