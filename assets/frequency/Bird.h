#pragma once
// The target bird the teacher places in the frequency exercises: a small bird
// in flight, wings up, facing the picture it waits for (left).
#include <QColor>
#include <QPainter>
#include <QSize>

namespace frequency {

// Fills the sprite's size with the bird.
void DrawFlyingBird(QPainter& painter, const QSize& size, const QColor& body);

}  // namespace frequency
