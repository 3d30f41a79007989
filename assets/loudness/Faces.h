#pragma once
// Four moods of a cartoon face, from a quiet voice to a loud one: drowsy,
// smiling, grinning, laughing out loud. The hippo and the bun share them.
#include <QColor>
#include <QPainter>
#include <QPointF>

namespace loudness {

enum class Mood { Drowsy = 0, Smiling = 1, Grinning = 2, Laughing = 3 };

struct FaceLook {
    QColor skin;   // the skin around the eyes, for the drowsy eyelids
    QColor edge;   // outlines
    QColor cheek;  // blush
};

// Two eyes centred on the given points, `radius` their half height.
void DrawEyes(QPainter& painter, const QPointF& left, const QPointF& right, qreal radius, Mood mood,
              const FaceLook& look);
// A mouth centred on centre, `width` wide; its open shapes reach `depth` down.
void DrawMouth(QPainter& painter, const QPointF& centre, qreal width, qreal depth, Mood mood,
               const FaceLook& look);
// Round blushes under the eyes, stronger the happier the mood.
void DrawCheeks(QPainter& painter, const QPointF& left, const QPointF& right, qreal radius,
                Mood mood, const FaceLook& look);

}  // namespace loudness
