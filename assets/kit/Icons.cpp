/*
 * Paints button icons as stacks of simple shapes in a 0 to 100 coordinate square, with y growing
 * downwards. Each function draws from back to front, so the order of calls decides which edges and
 * joints stay hidden. The painter must already be scaled to the square; pen, clip and transform
 * changes made here sit between save and restore. Curves that need a dark rim are stroked twice,
 * wide and dark first, then narrower and bright.
 */
#include "Icons.h"

#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "Palette.h"
#include "Shapes.h"

namespace kit::icons {
namespace {

constexpr qreal kLine = 8.0;  // outline width on the grid

void Line(QPainter& painter, QPointF a, QPointF b, const QColor& colour, qreal width) {
    painter.save();
    painter.setPen(Outline(width, colour));
    painter.drawLine(a, b);
    painter.restore();
}

}  // namespace

void Door(QPainter& p) {
    // Frame, then the door swung open towards us, then the way out.
    DrawRoundedBox(p, QRectF(8, 6, 52, 88), 4, QColor(60, 50, 70), kLine);
    // The hinge side at x 8 is 88 units tall; the free side at x 40 sits 10 lower at the top and 6
    // lower at the bottom, which gives the slant of a door swung forward.
    QPainterPath door;
    door.moveTo(8, 6);
    door.lineTo(40, 16);
    door.lineTo(40, 100);
    door.lineTo(8, 94);
    door.closeSubpath();
    DrawShape(p, door, kWood, kLine, Shade(kWood, 0.4));
    DrawEllipse(p, QRectF(29, 52, 8, 8), kYellow, 0);
    DrawShape(p, ArrowPath(QPointF(72, 50), 52, 16, 38, 0), kGreen, kLine - 2, Shade(kGreen, 0.45));
}

void Question(QPainter& p) {
    DrawEllipse(p, QRectF(4, 4, 92, 92), kBlue, kLine, Shade(kBlue, 0.45));
    DrawOutlinedText(p, QRectF(4, 4, 92, 92), QStringLiteral("?"), 78, Qt::white,
                     Shade(kBlue, 0.45), 4.0);
}

void Notepad(QPainter& p) {
    DrawRoundedBox(p, QRectF(8, 6, 64, 88), 6, Qt::white, kLine);
    for (int i = 0; i < 4; ++i) {
        Line(p, QPointF(20, 26 + 17 * i), QPointF(60, 26 + 17 * i), kBlue, 5);
    }
    // Pencil lying across the page.
    p.save();
    // The pencil is built upright around its own origin and turned as one piece. Positive angles
    // turn clockwise on screen, so the tip at (0, 42) lands near (46, 86), still on the page.
    p.translate(70, 52);
    p.rotate(35);
    DrawRoundedBox(p, QRectF(-10, -40, 20, 62), 3, kYellow, kLine - 2);
    QPainterPath tip;
    tip.moveTo(-10, 22);
    tip.lineTo(10, 22);
    tip.lineTo(0, 42);
    tip.closeSubpath();
    DrawShape(p, tip, kCream, kLine - 2);
    DrawRoundedBox(p, QRectF(-10, -48, 20, 12), 3, kPink, kLine - 2);
    p.restore();
}

void Notes(QPainter& p) {
    const QColor note = kViolet;
    const QColor edge = Shade(kViolet, 0.4);
    QPainterPath beam;
    beam.moveTo(34, 14);
    beam.lineTo(88, 4);
    beam.lineTo(88, 22);
    beam.lineTo(34, 32);
    beam.closeSubpath();
    DrawShape(p, beam, note, kLine - 2, edge);
    // The second stem and head repeat the first, shifted by (50, -10). Each head is drawn after
    // its stem and covers the lower end.
    Line(p, QPointF(36, 20), QPointF(36, 76), edge, kLine);
    Line(p, QPointF(86, 10), QPointF(86, 66), edge, kLine);
    p.save();
    p.translate(24, 78);
    p.rotate(-20);
    DrawEllipse(p, QRectF(-16, -12, 32, 24), note, kLine - 2, edge);
    p.restore();
    p.save();
    p.translate(74, 68);
    p.rotate(-20);
    DrawEllipse(p, QRectF(-16, -12, 32, 24), note, kLine - 2, edge);
    p.restore();
}

void VoiceRange(QPainter& p) {
    Line(p, QPointF(6, 12), QPointF(94, 12), kRed, kLine);
    Line(p, QPointF(6, 88), QPointF(94, 88), kRed, kLine);
    QPainterPath wave;
    // Samples 41 points of one and a quarter sine periods. The y range is 24 to 76; with half of
    // the 14-unit dark stroke it reaches 17 and 83, just clear of the red lines, whose edges are
    // at 16 and 84.
    for (int i = 0; i <= 40; ++i) {
        const qreal x = 8 + 84.0 * i / 40;
        const qreal y = 50 - 26 * std::sin(i / 40.0 * 2.5 * std::numbers::pi);
        if (i == 0) {
            wave.moveTo(x, y);
        } else {
            wave.lineTo(x, y);
        }
    }
    p.save();
    // The painter has to arrive without a brush, because drawPath would fill the curve as well.
    p.setPen(Outline(kLine + 6, Shade(kBlue, 0.45)));
    p.drawPath(wave);
    p.setPen(Outline(kLine, kBlue));
    p.drawPath(wave);
    p.restore();
}

void BarChart(QPainter& p) {
    DrawRoundedBox(p, QRectF(12, 52, 20, 40), 3, kRed, kLine - 2);
    DrawRoundedBox(p, QRectF(40, 30, 20, 62), 3, kYellow, kLine - 2);
    DrawRoundedBox(p, QRectF(68, 8, 20, 84), 3, kGreen, kLine - 2);
    // The bars all end at y 92. The baseline covers y 90 to 98, so drawing it last hides their
    // lower edges.
    Line(p, QPointF(4, 94), QPointF(96, 94), kOutline, kLine);
}

void Eye(QPainter& p) {
    QPainterPath almond;
    almond.moveTo(2, 50);
    // A quadratic curve goes only halfway towards its control point, so the lids peak at y 25 and
    // 75 and leave 5 units above and below the iris.
    almond.quadTo(50, 0, 98, 50);
    almond.quadTo(50, 100, 2, 50);
    almond.closeSubpath();
    DrawShape(p, almond, Qt::white, kLine);
    DrawEllipse(p, QRectF(30, 30, 40, 40), kBlue, kLine - 2, Shade(kBlue, 0.45));
    DrawEllipse(p, QRectF(41, 41, 18, 18), kOutline, 0);
    DrawEllipse(p, QRectF(52, 36, 9, 9), Qt::white, 0);
}

void Cycle(QPainter& p) {
    // Two arcs chasing each other round, each with a big head at its end.
    const QRectF ring(16, 16, 68, 68);
    for (int half = 0; half < 2; ++half) {
        const QColor colour = half == 0 ? kOrange : kGreen;
        const qreal start = half * 180.0 + 30.0;
        const qreal span = 110.0;
        QPainterPath arc;
        // arcMoveTo places the start first; otherwise arcTo would add a straight line from the
        // path's origin.
        arc.arcMoveTo(ring, start);
        arc.arcTo(ring, start, span);
        p.save();
        p.setPen(Outline(kLine + 10, Shade(colour, 0.45)));
        p.drawPath(arc);
        p.setPen(Outline(kLine + 3, colour));
        p.drawPath(arc);
        p.restore();
        // The head points along the circle, anticlockwise on screen.
        const qreal end = (start + span) * std::numbers::pi / 180.0;
        // This is where the arc stops and the middle of the arrowhead's base; the point lies 22
        // units further along. The first arc ends at 140 degrees, giving about (24, 28) here and
        // (10, 45) for the point.
        const QPointF tip(50 + 34 * std::cos(end), 50 - 34 * std::sin(end));
        const QPointF along(-std::sin(end), -std::cos(end));  // tangent, screen coordinates
        const QPointF across(std::cos(end), -std::sin(end));
        QPainterPath head;
        head.moveTo(tip + along * 22);
        head.lineTo(tip + across * 17);
        head.lineTo(tip - across * 17);
        head.closeSubpath();
        DrawShape(p, head, colour, kLine - 3, Shade(colour, 0.45));
    }
}

void Play(QPainter& p) {
    QPainterPath triangle;
    triangle.moveTo(22, 8);
    triangle.lineTo(90, 50);
    triangle.lineTo(22, 92);
    triangle.closeSubpath();
    DrawShape(p, triangle, kGreen, kLine, Shade(kGreen, 0.4));
}

void Clipboard(QPainter& p) {
    DrawRoundedBox(p, QRectF(12, 10, 76, 88), 8, kWood, kLine, Shade(kWood, 0.4));
    DrawRoundedBox(p, QRectF(22, 22, 56, 68), 3, Qt::white, kLine - 3);
    DrawRoundedBox(p, QRectF(32, 2, 36, 16), 5, QColor(170, 170, 180), kLine - 3);
    QPainterPath tick;
    tick.moveTo(32, 56);
    tick.lineTo(46, 72);
    tick.lineTo(70, 38);
    p.save();
    p.setPen(Outline(kLine + 6, Shade(kGreen, 0.4)));
    p.drawPath(tick);
    p.setPen(Outline(kLine, kGreen));
    p.drawPath(tick);
    p.restore();
}

void Microphone(QPainter& p) {
    DrawRoundedBox(p, QRectF(30, 2, 40, 60), 20, kRed, kLine, Shade(kRed, 0.45));
    for (int i = 0; i < 3; ++i) {
        Line(p, QPointF(40, 18 + 13 * i), QPointF(60, 18 + 13 * i), Shade(kRed, 1.5), 5);
    }
    p.save();
    p.setPen(Outline(kLine, kOutline));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree and run anticlockwise: from the left through the bottom
    // to the right. The lowest point is (50, 78), where the stem begins.
    p.drawArc(QRectF(18, 24, 64, 54), 180 * 16, 180 * 16);
    p.restore();
    Line(p, QPointF(50, 78), QPointF(50, 90), kOutline, kLine);
    Line(p, QPointF(30, 94), QPointF(70, 94), kOutline, kLine);
}

void Clock(QPainter& p) {
    DrawEllipse(p, QRectF(6, 6, 88, 88), Qt::white, kLine, kOutline);
    // Steps of 3 leave four ticks. Sine for x and minus cosine for y put zero at the top: i = 3
    // gives a tick from (82, 50) to (86, 50).
    for (int i = 0; i < 12; i += 3) {
        const qreal a = i * std::numbers::pi / 6;
        Line(p, QPointF(50 + 32 * std::sin(a), 50 - 32 * std::cos(a)),
             QPointF(50 + 36 * std::sin(a), 50 - 36 * std::cos(a)), kOutline, 5);
    }
    Line(p, QPointF(50, 50), QPointF(50, 22), kRed, kLine);
    Line(p, QPointF(50, 50), QPointF(70, 58), kBlue, kLine);
    DrawEllipse(p, QRectF(45, 45, 10, 10), kOutline, 0);
}

void Hourglass(QPainter& p) {
    QPainterPath glass;
    glass.moveTo(22, 12);
    glass.lineTo(78, 12);
    glass.cubicTo(78, 40, 56, 44, 56, 50);
    glass.cubicTo(56, 56, 78, 60, 78, 88);
    glass.lineTo(22, 88);
    glass.cubicTo(22, 60, 44, 56, 44, 50);
    glass.cubicTo(44, 44, 22, 40, 22, 12);
    glass.closeSubpath();
    DrawShape(p, glass, QColor(220, 240, 255), kLine - 2);
    QPainterPath sand;
    sand.moveTo(30, 86);
    sand.quadTo(50, 60, 70, 86);
    sand.closeSubpath();
    DrawShape(p, sand, kOrange, 0);
    QPainterPath top;
    top.moveTo(32, 26);
    top.lineTo(68, 26);
    top.quadTo(60, 42, 50, 46);
    top.quadTo(40, 42, 32, 26);
    DrawShape(p, top, kOrange, 0);
    // The caps come last and overlap the glass by 2 units at each end, hiding its flat edges.
    DrawRoundedBox(p, QRectF(12, 2, 76, 12), 4, kWood, kLine - 3, Shade(kWood, 0.4));
    DrawRoundedBox(p, QRectF(12, 86, 76, 12), 4, kWood, kLine - 3, Shade(kWood, 0.4));
}

void Stopwatch(QPainter& p) {
    DrawRoundedBox(p, QRectF(40, 2, 20, 14), 4, kRed, kLine - 3);
    DrawEllipse(p, QRectF(8, 14, 84, 84), Qt::white, kLine, kOutline);
    QPainterPath slice;
    slice.moveTo(50, 56);
    // Starting at the centre makes arcTo add the first radius. The negative span runs clockwise
    // from the top and stops 20 degrees below the three o'clock direction.
    slice.arcTo(QRectF(18, 24, 64, 64), 90, -110);
    slice.closeSubpath();
    DrawShape(p, slice, QColor(255, 200, 190), 0);
    Line(p, QPointF(50, 56), QPointF(50, 28), kRed, kLine);
    DrawEllipse(p, QRectF(45, 51, 10, 10), kOutline, 0);
}

void Landscape(QPainter& p) {
    DrawRoundedBox(p, QRectF(4, 12, 92, 76), 6, kSkyTop, kLine);
    p.save();
    QPainterPath clip;
    // The clip is the frame rectangle inset by 4, half its line width. The hill runs out to 0 and
    // 100, so its side and bottom outlines are cut away.
    clip.addRoundedRect(QRectF(8, 16, 84, 68), 4, 4);
    p.setClipPath(clip);
    QPainterPath hill;
    hill.moveTo(0, 90);
    hill.quadTo(40, 42, 100, 70);
    hill.lineTo(100, 100);
    hill.lineTo(0, 100);
    hill.closeSubpath();
    DrawShape(p, hill, kGreen, kLine - 3, Shade(kGreen, 0.45));
    p.restore();
    DrawEllipse(p, QRectF(58, 22, 24, 24), kSun, kLine - 3, Shade(kOrange, 0.7));
    DrawRoundedBox(p, QRectF(4, 12, 92, 76), 6, Qt::NoBrush, kLine);
}

void Keyboard(QPainter& p) {
    DrawRoundedBox(p, QRectF(2, 20, 96, 62), 8, QColor(90, 96, 110), kLine);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 4; ++col) {
            DrawRoundedBox(p, QRectF(12 + col * 20, 30 + row * 18, 14, 12), 2, Qt::white, 0);
        }
    }
    DrawRoundedBox(p, QRectF(24, 66, 52, 9), 2, Qt::white, 0);
}

void Minus(QPainter& p) {
    DrawRoundedBox(p, QRectF(14, 40, 72, 20), 6, Qt::white, kLine - 2, kOutline);
}

void Plus(QPainter& p) {
    QPainterPath cross;
    // Winding fill keeps the crossing solid, and simplified merges the two bars into one outline,
    // so no stroke crosses the middle.
    cross.setFillRule(Qt::WindingFill);
    cross.addRoundedRect(QRectF(14, 40, 72, 20), 6, 6);
    cross.addRoundedRect(QRectF(40, 14, 20, 72), 6, 6);
    DrawShape(p, cross.simplified(), Qt::white, kLine - 2, kOutline);
}

}  // namespace kit::icons
