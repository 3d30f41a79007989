// "Цветные ниточки": four pictures laid out in coloured wool on a flannel
// board, five thread pieces each. The background shows where every thread
// goes as a faint stitched line.
#include <QPainterPathStroker>
#include <QRandomGenerator>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "PuzzleCut.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace {

using puzzles::PuzzlePart;
using puzzles::PuzzlePicture;

// Builds four jigsaw pictures out of centreline paths and hands them to the puzzle cutter. Each
// picture function lays out its paths in design pixels and turns each into a part through Thread,
// which derives the cut shape, the wool look and the empty place from that one path, so the three
// stay aligned. The parts overlap on purpose, so the pictures switch partition off and a crossed
// thread keeps its full shape. The painting is stored as callbacks and does not happen while a
// picture is being built.
const QColor kWoolRed{226, 70, 70};
const QColor kWoolOrange{246, 144, 40};
const QColor kWoolYellow{242, 196, 36};
const QColor kWoolGreen{80, 176, 72};
const QColor kWoolLeaf{150, 196, 50};
const QColor kWoolBlue{66, 132, 222};
const QColor kWoolViolet{150, 96, 206};
const QColor kWoolPink{238, 108, 170};
const QColor kWoolBrown{160, 104, 60};

// Gives the area a pen of this width would cover, not the path itself. A closed ring therefore
// becomes a band with a hole, and the inside of a cap or drum is not part of the piece.
QPainterPath Stroke(const QPainterPath& path, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

// Twisted wool along path: a darker rim, the colour, and fine stripes across
// it where the strands wind.
void DrawWool(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width) {
    // The passes go from widest to narrowest, each leaving the edge of the one before visible. At
    // width 9 the rim is 11.5 wide, the colour 9, the stripes 7.2 and the highlight about 2.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(
        QPen(kit::Shade(colour, 0.62), width + 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    // Dash lengths count in pen widths: at width 9 the pen is 7.2, so stripes of about 1.3 px
    // alternate with gaps of 2.3 px. The flat cap matters, since round caps would add 3.6 px to
    // both ends of each dash and close the gaps.
    QPen strands(kit::Shade(colour, 0.8), width * 0.8, Qt::CustomDashLine, Qt::FlatCap);
    strands.setDashPattern({0.18, 0.32});
    p.setPen(strands);
    p.drawPath(path);
    p.setPen(
        QPen(kit::Shade(colour, 1.25), width * 0.22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Shifted up and left by 0.18 of the width, 1.6 px at width 9, so the light seems to come from
    // the top left while the highlight stays within the yarn.
    p.drawPath(QTransform::fromTranslate(-width * 0.18, -width * 0.18).map(path));
    p.restore();
}

// Where a thread goes: a soft band with a stitched line along its middle.
void DrawGuide(QPainter& p, const QPainterPath& path, qreal width) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(
        QPen(QColor(255, 255, 255, 110), width + 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    // A dash and a gap are 5.5 px each (2.5 times 2.2), but the round caps take 1.1 px from both
    // ends of the gap, so 7.7 px stitches show with 3.3 px between them.
    QPen stitch(QColor(120, 104, 130, 190), 2.2, Qt::CustomDashLine, Qt::RoundCap);
    stitch.setDashPattern({2.5, 2.5});
    p.setPen(stitch);
    p.drawPath(path);
    p.restore();
}

// The shape is 3.5 px wider than the yarn and the rim 2.5 px, which leaves half a pixel of margin
// on each side of the rim. The callbacks capture by value because the caller's local paths are
// gone by the time they run. The place ignores the owned area and draws the whole guide, so the
// line stays unbroken where threads cross. rect must hold the path plus half the shape's width,
// 6.25 px at width 9.
PuzzlePart Thread(const QRect& rect, const QPainterPath& path, const QColor& colour,
                  qreal width = 9) {
    return {rect, Stroke(path, width + 3.5), 0,
            [=](QPainter& p) { DrawWool(p, path, colour, width); },
            [=](QPainter& p, const QPainterPath&) { DrawGuide(p, path, width); }};
}

QPainterPath Ring(const QPointF& c, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

// The flannel board with its wooden frame.
void Board(QPainter& p, const QColor& felt) {
    p.fillRect(QRectF(0, 0, 800, 600), kit::kWood);
    p.setPen(kit::Outline(3.0, kit::Shade(kit::kWood, 0.7)));
    const QRectF cloth(16, 16, 768, 568);
    kit::DrawRoundedBox(p, cloth, 10, felt, 3.0, kit::Shade(kit::kWood, 0.55));
    // Fine fuzz of the flannel.
    QRandomGenerator random(7);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 2600; ++i) {
        // Centres stay between 18 and 782 across and 18 and 582 down, so a dot of radius 1.3 does
        // not leave the cloth, which begins at 16.
        const QPointF at(18 + random.bounded(764.0), 18 + random.bounded(564.0));
        p.setBrush(random.bounded(2) ? kit::Shade(felt, 1.06) : kit::Shade(felt, 0.95));
        p.drawEllipse(at, 1.3, 1.3);
    }
}

PuzzlePicture Drum() {
    QPainterPath lacing;
    lacing.moveTo(306, 229);
    // Odd steps go down to 306 and even ones back up to 229. Six steps of 31.6 end at the top
    // again, at x 495.6, just inside the drum's right side.
    for (int i = 1; i <= 6; ++i) lacing.lineTo(306 + i * 31.6, i % 2 ? 306 : 229);
    QPainterPath ribbon;
    ribbon.moveTo(508, 214);
    ribbon.cubicTo(560, 200, 610, 228, 582, 260);
    ribbon.cubicTo(560, 282, 538, 252, 564, 240);
    ribbon.cubicTo(598, 230, 608, 296, 586, 322);
    QPainterPath sticks;
    sticks.moveTo(266, 40);
    sticks.lineTo(508, 164);
    sticks.moveTo(508, 40);
    sticks.lineTo(266, 164);
    sticks.addEllipse(QPointF(266, 40), 9, 9);
    sticks.addEllipse(QPointF(508, 40), 9, 9);
    QPainterPath strap;
    strap.moveTo(296, 230);
    // The control points on both sides of (360, 80) lie on one line through it, so the two curves
    // meet without a kink.
    strap.cubicTo(176, 230, 196, 82, 360, 80);
    strap.cubicTo(524, 78, 548, 230, 506, 230);
    QPainterPath drum;
    drum.addEllipse(QPointF(401.5, 197), 103, 17);
    // The sides start at the ends of the rim ellipse, 401.5 minus and plus 103, so a change to the
    // ellipse has to be carried over here.
    drum.moveTo(298.5, 197);
    drum.lineTo(298.5, 320);
    drum.cubicTo(320, 342, 484, 342, 504.5, 320);
    drum.lineTo(504.5, 197);
    return {"JPG\\Games\\Threads\\Threads_0",
            [](QPainter& p) { Board(p, QColor(206, 230, 246)); },
            {Thread(QRect(299, 220, 204, 95), lacing, kWoolYellow),
             Thread(QRect(500, 204, 118, 128), ribbon, kWoolPink),
             Thread(QRect(245, 20, 284, 156), sticks, kWoolOrange),
             Thread(QRect(181, 71, 357, 165), strap, kWoolGreen),
             Thread(QRect(291, 174, 221, 169), drum, kWoolRed)},
            false};
}

PuzzlePicture Mushroom() {
    QPainterPath cap;
    cap.moveTo(292, 188);
    // A curve stays well short of its control points: with ends at 188 and controls at 88 the top
    // is at y 113. The shape adds 6.25 px and reaches 106.75, which the piece's rect, starting at
    // 104, still holds.
    cap.cubicTo(292, 88, 462, 88, 462, 188);
    cap.cubicTo(420, 174, 334, 174, 292, 188);
    QPainterPath spots = Ring({354, 156}, 11, 10);
    // Joined into one path, the three rings make a single piece and move together.
    spots.addPath(Ring({398, 144}, 12, 11));
    spots.addPath(Ring({434, 162}, 10, 9));
    QPainterPath stem;
    stem.moveTo(334, 194);
    stem.cubicTo(322, 250, 318, 298, 326, 316);
    stem.cubicTo(350, 322, 384, 322, 406, 316);
    stem.cubicTo(414, 298, 410, 250, 398, 194);
    QPainterPath grass;
    // Feet and tips take turns, beginning and ending with a foot. The loop below visits the first
    // point again, which adds no length to the line.
    const QPointF blades[] = {{188, 402}, {204, 334}, {222, 400}, {244, 304},
                              {262, 400}, {284, 338}, {304, 400}, {330, 352},
                              {352, 402}, {372, 336}, {391, 402}};
    grass.moveTo(blades[0]);
    for (const QPointF& b : blades) grass.lineTo(b);
    QPainterPath leaf;
    leaf.moveTo(396, 380);
    leaf.cubicTo(410, 312, 478, 298, 514, 300);
    leaf.cubicTo(508, 340, 462, 384, 396, 380);
    leaf.moveTo(400, 376);
    leaf.lineTo(484, 318);
    return {"JPG\\Games\\Threads\\Threads_1",
            [](QPainter& p) { Board(p, QColor(246, 236, 206)); },
            {Thread(QRect(284, 104, 186, 91), cap, kWoolRed),
             Thread(QRect(389, 293, 133, 96), leaf, kWoolLeaf),
             Thread(QRect(330, 124, 124, 75), spots, kWoolYellow, 7),
             Thread(QRect(306, 188, 119, 139), stem, kWoolOrange),
             Thread(QRect(181, 288, 217, 121), grass, kWoolGreen)},
            false};
}

PuzzlePicture Hedgehog() {
    QPainterPath belly;
    belly.moveTo(282, 262);
    belly.lineTo(316, 262);
    belly.cubicTo(316, 288, 346, 288, 346, 262);
    belly.lineTo(398, 262);
    belly.cubicTo(398, 288, 428, 288, 428, 262);
    belly.lineTo(466, 260);
    const QPainterPath nose = Ring({569, 207}, 8, 8);
    QPainterPath snout;
    snout.moveTo(448, 188);
    snout.cubicTo(500, 186, 536, 196, 556, 206);
    snout.cubicTo(538, 226, 500, 250, 446, 254);
    // Thinner wool keeps the eye open: at width 6 the rim reaches 4.25 px inwards and leaves at
    // least 2.25 px of the radius, while width 9 would leave less than one.
    const QPainterPath eye = Ring({482, 210.5}, 7, 6.5);
    QPainterPath spikes;
    const QPointF centre(366, 284);
    const int points = 23;
    for (int i = 0; i <= points; ++i) {
        // The angle runs from 180 degrees at the left down to 36 at the upper right. 0.8 * i is
        // computed first, so the division is not an integer one.
        const qreal a = std::numbers::pi * (1.0 - 0.8 * i / points);
        // Odd points are the tips and even ones the notches at 84 percent. The highest tips come
        // near y 56, 284 less 228.
        const qreal r = i % 2 ? 1.0 : 0.84;
        // The sine is negated because y grows downwards.
        const QPointF at = centre + QPointF(std::cos(a) * 148 * r, -std::sin(a) * 228 * r);
        if (i == 0)
            spikes.moveTo(at);
        else
            spikes.lineTo(at);
    }
    return {"JPG\\Games\\Threads\\Threads_2",
            [](QPainter& p) { Board(p, QColor(214, 238, 206)); },
            {Thread(QRect(275, 253, 199, 43), belly, kWoolOrange),
             Thread(QRect(554, 192, 30, 30), nose, kWoolViolet, 7),
             Thread(QRect(438, 179, 127, 83), snout, kWoolPink),
             Thread(QRect(466, 197, 32, 27), eye, kWoolBlue, 6),
             Thread(QRect(200, 47, 319, 243), spikes, kWoolBrown)},
            false};
}

PuzzlePicture Cup() {
    QPainterPath petals;
    for (int i = 0; i < 5; ++i) {
        QPainterPath petal = Ring({22, 0}, 10, 7);
        // The petal is turned about the origin first and moved afterwards, since Qt applies the
        // last call to a point first. With i = 0 the turn of -90 takes (22, 0) to (0, -22), a
        // petal straight above the flower's centre at (424, 176).
        petals.addPath(QTransform().translate(424, 198).rotate(-90 + i * 72).map(petal));
    }
    QPainterPath handle;
    handle.moveTo(266, 140);
    handle.cubicTo(196, 128, 196, 226, 290, 214);
    QPainterPath leaf;
    leaf.moveTo(390, 206);
    leaf.cubicTo(366, 186, 334, 192, 326, 224);
    leaf.cubicTo(352, 230, 380, 226, 390, 206);
    leaf.moveTo(386, 208);
    leaf.lineTo(340, 220);
    QPainterPath cup;
    cup.addEllipse(QPointF(400.5, 96), 139, 15);
    cup.moveTo(261.5, 96);
    cup.cubicTo(262, 190, 300, 244, 350, 246);
    cup.lineTo(450, 246);
    cup.cubicTo(500, 244, 539, 190, 539.5, 96);
    const QPainterPath middle = Ring({423.5, 198}, 9, 9);
    return {"JPG\\Games\\Threads\\Threads_3",
            [](QPainter& p) { Board(p, QColor(240, 222, 236)); },
            {Thread(QRect(378, 157, 92, 82), petals, kWoolPink, 6),
             Thread(QRect(207, 132, 98, 92), handle, kWoolBlue),
             Thread(QRect(320, 178, 78, 55), leaf, kWoolGreen, 6),
             Thread(QRect(253, 75, 295, 180), cup, kWoolViolet),
             Thread(QRect(399, 178, 49, 42), middle, kWoolYellow, 6)},
            false};
}

}  // namespace

ORVENA_ASSETS(threads) {
    // The elements of a braced list are const and cannot be moved from, so the loop takes a copy
    // and moves that one on.
    for (PuzzlePicture picture : {Drum(), Mushroom(), Hedgehog(), Cup()})
        puzzles::AddPuzzle(registry, std::move(picture));
}
