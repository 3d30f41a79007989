#pragma once
// Pieces shared by the breathing exercises' pictures: numbered names, whole
// scenes in one of their states, pictures cut out of a scene, soft glows.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>

#include "kit/AssetRegistry.h"

namespace exhalation {

// Backgrounds cover the whole window; the picture area ends at 545, the rest
// lies behind the button bar.
inline const QSize kScreen{800, 600};
constexpr int kPictureBottom = 545;

// A scene in one of its states (a step of the picture, a frame of a flame).
using Scene = std::function<void(QPainter&, int state)>;

// pattern with one %d, e.g. "JPG\\Games\\Repka\\Repka_%d.bmp".
std::string Numbered(const char* pattern, int number);

// The whole scene in one state, as an 800x600 picture.
QImage DrawScene(const Scene& scene, int state);

// Registers the 800x600 scene in one state under path.
void AddScene(kit::AssetRegistry& registry, const std::string& path, const Scene& scene,
              int state);

// Registers the part at rect of the scene in one state. The exercises copy such
// pictures over the background at that place, so their edges must match it: the
// scene may change between states only inside rect.
void AddCrop(kit::AssetRegistry& registry, const std::string& path, const QRect& rect,
             const Scene& scene, int state);

// Soft round glow fading to transparent at radius.
void DrawGlow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour);

// Gentle snow or star dots scattered over rect, the same for every state (seeded).
void DrawDots(QPainter& painter, const QRectF& rect, unsigned seed, int count, qreal radius,
              const QColor& colour);

}  // namespace exhalation
