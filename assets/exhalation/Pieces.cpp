/*
 * Scatters dots of varying size over a rectangle, taking position and size from a generator seeded
 * afresh on each call, so equal arguments repeat the same pattern.
 */
#include "Pieces.h"

#include <random>

namespace exhalation {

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
        // The factor runs from 0.5 up to 1.5: a radius of 1.3 gives 0.65 to 1.95.
        const qreal r = radius * (0.5 + unit(generator));
        painter.drawEllipse(at, r, r);
    }
    painter.restore();
}

}  // namespace exhalation
