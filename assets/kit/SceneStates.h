#pragma once
// Pictures drawn from one scene in several states (steps of a picture, frames
// of a flame), and pictures cut out of such a scene that the exercises copy
// over the background at the same place.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>

#include "kit/AssetRegistry.h"

namespace kit {

// Backgrounds cover the whole window; the picture area ends at 545, the rest
// lies behind the button bar.
inline const QSize kScreen{800, 600};
constexpr int kPictureBottom = 545;

// A scene in one of its states.
using Scene = std::function<void(QPainter&, int state)>;

// pattern with one %d, e.g. "JPG\\Games\\Repka\\Repka_%d.bmp".
std::string Numbered(const char* pattern, int number);

// The whole scene in one state, as an 800x600 picture.
QImage DrawScene(const Scene& scene, int state);

// Registers the 800x600 scene in one state under path.
void AddScene(AssetRegistry& registry, const std::string& path, const Scene& scene, int state);

// Registers the part at rect of the scene in one state. Its edges must match
// the background: the scene may change between states only inside rect.
void AddCrop(AssetRegistry& registry, const std::string& path, const QRect& rect,
             const Scene& scene, int state);

// Soft round glow fading to transparent at radius.
void DrawGlow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour);

}  // namespace kit
