/*
 * Turns a scene callback and a state number into pictures on demand: AddScene and AddCrop store
 * copies of both and go through DrawScene when their picture is requested.
 */
#include "kit/SceneStates.h"

#include <QRadialGradient>
#include <cstdio>

#include "kit/Sprite.h"

namespace kit {

// Names are cut to 255 characters. The pattern must hold exactly one int conversion, because
// snprintf trusts it.
std::string Numbered(const char* pattern, int number) {
    char name[256];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

QImage DrawScene(const Scene& scene, int state) {
    return DrawPicture(kScreen, [&](QPainter& p, const QSize&) { scene(p, state); });
}

void AddScene(AssetRegistry& registry, const std::string& path, const Scene& scene, int state) {
    registry.AddImage(path, kScreen, [scene, state] { return DrawScene(scene, state); });
}

// Each crop renders the full 800x600 scene and copies rect out of it, so the scene keeps using
// window coordinates.
void AddCrop(AssetRegistry& registry, const std::string& path, const QRect& rect,
             const Scene& scene, int state) {
    registry.AddImage(path, rect.size(),
                      [scene, state, rect] { return DrawScene(scene, state).copy(rect); });
}

void DrawGlow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour) {
    QRadialGradient glow(centre, radius);
    // The rim keeps the same hue at alpha 0, so the glow fades without darkening towards the edge.
    QColor edge = colour;
    edge.setAlpha(0);
    glow.setColorAt(0.0, colour);
    glow.setColorAt(1.0, edge);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

}  // namespace kit
