#pragma once
// Pieces shared by the breathing exercises' pictures: the kit's scene states
// and glow, and scattered snow or star dots.
#include <QPainter>
#include <QRectF>

#include "kit/SceneStates.h"

namespace exhalation {

using kit::AddCrop;
using kit::AddScene;
using kit::DrawGlow;
using kit::DrawScene;
using kit::kPictureBottom;
using kit::kScreen;
using kit::Numbered;
using kit::Scene;

// Gentle snow or star dots scattered over rect, the same for every state (seeded).
void DrawDots(QPainter& painter, const QRectF& rect, unsigned seed, int count, qreal radius,
              const QColor& colour);

}  // namespace exhalation
