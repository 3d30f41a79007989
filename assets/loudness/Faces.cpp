/*
 * Paints eyes, mouth and cheeks as separate passes over a head the caller has already drawn, with
 * one mood steering all three. Nearly all measures are fractions of the radius, width or depth
 * passed in, so the same shapes serve faces of different sizes. The eyes are drawn one side at a
 * time, and a grin adds brows above them; the mouth has a branch for each mood. Nothing is
 * remembered between calls, so the caller chooses the order, and later parts cover earlier ones
 * where they overlap.
 */
#include "Faces.h"

#include <QPainterPath>

#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace loudness {
namespace {

const QColor kMouthInside{150, 40, 70};
const QColor kTongue{246, 120, 140};

// Laughing replaces the whole eye and returns early. The other moods build it in layers of white,
// pupil and highlight, with the lid on top when drowsy.
void DrawEye(QPainter& p, const QPointF& c, qreal r, Mood mood, const FaceLook& look) {
    if (mood == Mood::Laughing) {
        // Squeezed shut with laughter: an upward arc.
        p.save();
        p.setPen(kit::Outline(std::max(3.0, r * 0.22), look.edge));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so this runs from 20 to 160 degrees,
        // over the top.
        p.drawArc(QRectF(c.x() - r * 0.8, c.y() - r * 0.35, r * 1.6, r * 1.4), 20 * 16, 140 * 16);
        p.restore();
        return;
    }
    const QRectF white(c.x() - r * 0.8, c.y() - r, r * 1.6, r * 2);
    kit::DrawEllipse(p, white, Qt::white, 3.0, look.edge);
    // A grin widens the pupil: at radius 30 it is 16.5 instead of 14.4. Even then, lowered by 0.15
    // r, it stays inside the white.
    const qreal pupil = r * (mood == Mood::Grinning ? 0.55 : 0.48);
    const QPointF at = c + QPointF(0, r * 0.15);
    kit::DrawEllipse(p, QRectF(at.x() - pupil, at.y() - pupil, 2 * pupil, 2 * pupil), look.edge, 0);
    kit::DrawEllipse(p,
                     QRectF(at.x() - pupil * 0.15, at.y() - pupil * 0.75, pupil * 0.6, pupil * 0.6),
                     Qt::white, 0);
    if (mood == Mood::Drowsy) {
        // Heavy lids over the top half, and a calm lid line.
        QPainterPath lid;
        // The arc follows the white enlarged by 1, so the lid also covers its outline. Closing the
        // path draws the lid line from the right end back to this point, just below the middle,
        // leaving the lower part of the pupil in sight.
        lid.moveTo(white.left() - 1, c.y() + r * 0.05);
        lid.arcTo(white.adjusted(-1, -1, 1, 1), 180, -180);
        lid.closeSubpath();
        kit::DrawShape(p, lid, look.skin, 3.0, look.edge);
    }
}

}  // namespace

void DrawEyes(QPainter& painter, const QPointF& left, const QPointF& right, qreal radius, Mood mood,
              const FaceLook& look) {
    DrawEye(painter, left, radius, mood, look);
    DrawEye(painter, right, radius, mood, look);
    if (mood == Mood::Grinning) {
        // Raised brows.
        painter.save();
        painter.setPen(kit::Outline(std::max(3.0, radius * 0.2), look.edge));
        painter.setBrush(Qt::NoBrush);
        for (const QPointF& c : {left, right}) {
            painter.drawArc(
                QRectF(c.x() - radius * 0.7, c.y() - radius * 1.75, radius * 1.4, radius), 40 * 16,
                100 * 16);
        }
        painter.restore();
    }
}

void DrawMouth(QPainter& painter, const QPointF& centre, qreal width, qreal depth, Mood mood,
               const FaceLook& look) {
    const qreal w = width / 2.0;
    // The line grows with the mouth but never gets thinner than 3: a width of 250 gives 8.75, a
    // width of 110 gives 3.85.
    const qreal line = std::max(3.0, width * 0.035);
    painter.save();
    switch (mood) {
        case Mood::Drowsy: {
            // A small, calm mouth.
            QPainterPath mouth;
            mouth.moveTo(centre + QPointF(-w * 0.35, 0));
            mouth.quadTo(centre + QPointF(0, depth * 0.12), centre + QPointF(w * 0.35, 0));
            painter.setPen(kit::Outline(line, look.edge));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(mouth);
            break;
        }
        case Mood::Smiling: {
            QPainterPath mouth;
            mouth.moveTo(centre + QPointF(-w * 0.75, -depth * 0.15));
            // The curve only goes halfway to its control point, so the lowest part of the smile is
            // at 0.3 of depth, not 0.75.
            mouth.quadTo(centre + QPointF(0, depth * 0.75),
                         centre + QPointF(w * 0.75, -depth * 0.15));
            painter.setPen(kit::Outline(line, look.edge));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(mouth);
            break;
        }
        case Mood::Grinning: {
            // An open smile with a tongue at the bottom.
            QPainterPath mouth;
            mouth.moveTo(centre + QPointF(-w * 0.9, -depth * 0.25));
            mouth.quadTo(centre + QPointF(0, -depth * 0.05),
                         centre + QPointF(w * 0.9, -depth * 0.25));
            mouth.cubicTo(centre + QPointF(w * 0.8, depth * 0.8),
                          centre + QPointF(-w * 0.8, depth * 0.8),
                          centre + QPointF(-w * 0.9, -depth * 0.25));
            kit::DrawShape(painter, mouth, kMouthInside, line, look.edge);
            // At its middle the mouth reaches down to about 0.54 of depth while the tongue extends
            // to 0.9, so the clip trims the tongue to the lower lip.
            painter.setClipPath(mouth);
            kit::DrawEllipse(
                painter,
                QRectF(centre.x() - w * 0.45, centre.y() + depth * 0.3, w * 0.9, depth * 0.6),
                kTongue, 0);
            painter.setClipping(false);
            // Drawn a second time, unclipped, because the tongue has covered the inner half of the
            // first outline. The restore at the end brings back the clip the caller had set.
            kit::DrawShape(painter, mouth, Qt::NoBrush, line, look.edge);
            break;
        }
        case Mood::Laughing: {
            // Wide open, with the tongue and two front teeth.
            const QRectF open(centre.x() - w * 0.7, centre.y() - depth * 0.35, w * 1.4,
                              depth * 1.3);
            QPainterPath mouth;
            mouth.addEllipse(open);
            kit::DrawShape(painter, mouth, kMouthInside, line, look.edge);
            painter.setClipPath(mouth);
            kit::DrawEllipse(painter,
                             QRectF(open.center().x() - w * 0.45, open.bottom() - depth * 0.5,
                                    w * 0.9, depth * 0.7),
                             kTongue, 0);
            for (const qreal side : {-1.0, 1.0}) {
                // The teeth start 6 above the opening, so the clip gives their upper ends the
                // curve of the lip. A gap of 0.02 w stays between them.
                kit::DrawRoundedBox(painter,
                                    QRectF(open.center().x() + (side < 0 ? -w * 0.25 : w * 0.01),
                                           open.top() - 6, w * 0.24, depth * 0.45),
                                    3, Qt::white, 2.0, look.edge);
            }
            painter.setClipping(false);
            kit::DrawShape(painter, mouth, Qt::NoBrush, line, look.edge);
            break;
        }
    }
    painter.restore();
}

void DrawCheeks(QPainter& painter, const QPointF& left, const QPointF& right, qreal radius,
                Mood mood, const FaceLook& look) {
    // Indexed by the value of the mood, so the entries must keep the order of the enum, and a new
    // mood needs an entry here.
    const int alpha[] = {50, 110, 150, 180};
    QColor blush = look.cheek;
    blush.setAlpha(alpha[static_cast<int>(mood)]);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(blush);
    painter.drawEllipse(left, radius, radius * 0.65);
    painter.drawEllipse(right, radius, radius * 0.65);
    painter.restore();
}

}  // namespace loudness
