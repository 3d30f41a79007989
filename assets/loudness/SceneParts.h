#pragma once
// Pieces the loudness exercises' pictures share: numbered names, pictures cut
// out of a scene drawn in several states, night skies and twinkles.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>

#include "kit/AssetRegistry.h"
#include "kit/SceneStates.h"

namespace loudness {

using kit::DrawGlow;
using kit::kPictureBottom;
using kit::kScreen;
using kit::Numbered;

// A scene in one of its states (a face's expression, a frame of steam).
using SceneFunction = std::function<void(QPainter&, const QSize&, int state)>;

// The whole scene in one state, as an 800x600 picture.
QImage DrawScene(const SceneFunction& scene, int state);

// Registers the 800x600 scene in state `state` under path.
void AddScene(kit::AssetRegistry& registry, const std::string& path, const SceneFunction& scene,
              int state);

// Registers pictures cut at `rect` out of the scene in states 0..count-1 (named
// by pattern): the exercises copy them over the background at that place, so
// their edges match the background drawn in state 0.
void AddSceneCrops(kit::AssetRegistry& registry, const char* pattern, int count, const QRect& rect,
                   const SceneFunction& scene);

// The kit's night sky, or the same sky lit from below by a warm glow (lights,
// fireworks); one seed keeps the stars in place across a scene's frames.
void DrawNightSky(QPainter& painter, const QRectF& rect, unsigned seed, bool lit);

// The kit's four-pointed sparkle with a soft glow behind it.
void DrawTwinkle(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour);

// Value of a smooth loop: 0..1 over one turn, phase in turns.
qreal Wave(qreal phase);

}  // namespace loudness
