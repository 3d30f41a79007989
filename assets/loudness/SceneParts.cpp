#include "SceneParts.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "kit/Scenery.h"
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

void AddSceneCrops(kit::AssetRegistry& registry, const char* pattern, int count, const QRect& rect,
                   const SceneFunction& scene) {
    for (int state = 0; state < count; ++state) {
        registry.AddImage(Numbered(pattern, state), rect.size(),
                          [scene, state, rect] { return DrawScene(scene, state).copy(rect); });
    }
}

void DrawNightSky(QPainter& painter, const QRectF& rect, unsigned seed, bool lit) {
    kit::DrawNightSky(painter, rect, seed, static_cast<int>(rect.width() * rect.height() / 3000.0));
    if (lit) {
        QLinearGradient glow(rect.topLeft(), rect.bottomLeft());
        glow.setColorAt(0.0, QColor(90, 60, 180, 70));
        glow.setColorAt(1.0, QColor(255, 150, 190, 150));
        painter.fillRect(rect, glow);
    }
}

void DrawTwinkle(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour) {
    if (radius <= 0.5) {
        return;
    }
    DrawGlow(painter, centre, radius * 1.1,
             QColor(colour.red(), colour.green(), colour.blue(), 110));
    kit::DrawSparkle(painter, centre, radius, colour);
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

qreal Wave(qreal phase) { return 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase); }

}  // namespace loudness
