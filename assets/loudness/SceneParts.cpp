/*
 * Adapts scene functions that expect a picture size to the kit, which passes a state alone, and
 * adds glows to kit skies and sparkles. DrawScene, AddScene and AddSceneCrops wrap the caller's
 * function with ForKit, which supplies kScreen, and hand it to the kit. The painting helpers work
 * straight on the caller's painter.
 */
#include "SceneParts.h"

#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "kit/Scenery.h"
#include "kit/Shapes.h"
#include "kit/Sprite.h"

namespace loudness {

namespace {

// The loudness scenes draw at the picture's size; the kit's take the state only.
kit::Scene ForKit(const SceneFunction& scene) {
    // The lambda holds its own copy, so it stays valid after the caller's function object is gone.
    return [scene](QPainter& p, int state) { scene(p, kScreen, state); };
}

}  // namespace

QImage DrawScene(const SceneFunction& scene, int state) {
    return kit::DrawScene(ForKit(scene), state);
}

void AddScene(kit::AssetRegistry& registry, const std::string& path, const SceneFunction& scene,
              int state) {
    kit::AddScene(registry, path, ForKit(scene), state);
}

void AddSceneCrops(kit::AssetRegistry& registry, const char* pattern, int count, const QRect& rect,
                   const SceneFunction& scene) {
    for (int state = 0; state < count; ++state)
        kit::AddCrop(registry, Numbered(pattern, state), rect, ForKit(scene), state);
}

void DrawNightSky(QPainter& painter, const QRectF& rect, unsigned seed, bool lit) {
    // The last argument follows the area: 800 by 600 gives 160.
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

// Phases 0, 0.5 and 1 give 0, 1 and 0, so the loop closes without a jump.
qreal Wave(qreal phase) { return 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase); }

}  // namespace loudness
