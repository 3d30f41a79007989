// "Машины": five vehicles, each cut into the parts the child drags onto
// their places. The part rectangles are the places the exercise knows; every
// part is drawn inside its own.
#include <QPainterPathStroker>
#include <cmath>
#include <numbers>

#include "PuzzleCut.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

using puzzles::PuzzlePart;
using puzzles::PuzzlePicture;

// Builds five vehicle puzzles as data and hands each to the puzzle code, with a painter for the
// background and a list of pieces. A piece holds its rectangle, the outline it covers, a depth
// number z and a painter. Each vehicle function first makes its paths in the coordinates of the
// 800 by 600 scene, then uses them both for the outline and inside the painter, so the two stay in
// step. The painters run later than the functions that make them, so they keep copies of the paths
// and colours they use.
constexpr qreal kLine = 2.5;

// The shape a drawn path covers, its outline included.
QPainterPath Covered(const QPainterPath& path, qreal outline = kLine + 1.0) {
    // Half the stroke lies outside the path, so the default width of 3.5 adds 1.75 all round. A
    // line of kLine reaches 1.25 outward, which leaves half a unit for its soft edge.
    QPainterPathStroker stroker;
    stroker.setWidth(outline);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    // The stroke alone is a ring along the border; joining it with the path fills the middle.
    // Simplifying then removes the inner edges where the two overlap.
    return path.united(stroker.createStroke(path)).simplified();
}

QPainterPath Circle(const QPointF& c, qreal r) {
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

QPainterPath Box(const QRectF& r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    // Adding a polygon leaves it open. A fill would close it anyway, but the drawn outline would
    // lack its last side.
    path.closeSubpath();
    return path;
}

// A thick bar along a line (fork, struts, pipes).
QPainterPath Bar(const QPointF& a, const QPointF& b, qreal width) {
    // The result is the area of the bar, not a line, so it can be united with other shapes, filled
    // and outlined. The round ends reach half the width past a and b.
    QPainterPath line;
    line.moveTo(a);
    line.lineTo(b);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

// A band along an arc of a circle (mudguards), angles in degrees, 0 = right,
// counter-clockwise.
QPainterPath ArcBand(const QPointF& c, qreal r, qreal width, qreal from, qreal span) {
    QPainterPath arc;
    // Moving to the start of the arc first matters: arcTo joins the current point to the arc, so
    // without this a straight line would run in from the origin. The band lies half the width on
    // either side of r, so r 48 and width 10 cover 43 to 53.
    arc.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), from);
    arc.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), from, span);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(arc);
}

// A line wider than 3.5 would reach past the border that Covered adds by default.
void Fill(QPainter& p, const QPainterPath& path, const QColor& colour, qreal line = kLine) {
    kit::DrawShape(p, path, colour, line);
}

// Tyre, rim and hub; spokes turn with `turn` degrees.
void DrawWheel(QPainter& p, const QPointF& c, qreal r, const QColor& rim, int spokes,
               qreal turn = 0) {
    // Discs are laid on each other from large to small. For r 38 the rim has radius 23.56 and the
    // hub 7.6, and the hub hides the point where the spokes meet.
    Fill(p, Circle(c, r), QColor(70, 64, 80));
    const qreal inner = r * 0.62;
    Fill(p, Circle(c, inner), rim, 2.0);
    p.save();
    p.setPen(kit::Outline(2.0, kit::Shade(rim, 0.6)));
    for (int i = 0; i < spokes; ++i) {
        // Five spokes with a turn of 18 stand at 18, 90, 162, 234 and 306 degrees. Since y grows
        // downward, these angles run clockwise and 90 points straight down. With no spokes the
        // loop does not run, so nothing is divided by zero.
        const qreal a = (turn + i * 360.0 / spokes) * std::numbers::pi / 180.0;
        p.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * inner * 0.92);
    }
    p.restore();
    Fill(p, Circle(c, r * 0.2), kit::Shade(rim, 0.8), 2.0);
    // A light glint on the tyre.
    p.save();
    p.setPen(QPen(QColor(255, 255, 255, 90), r * 0.1, Qt::SolidLine, Qt::RoundCap));
    // Radius 0.8 r runs about midway between the rim at 0.62 r and the tyre's edge, and 100 to 150
    // degrees puts the glint at the upper left.
    p.drawArc(QRectF(c.x() - r * 0.8, c.y() - r * 0.8, r * 1.6, r * 1.6), 100 * 16, 50 * 16);
    p.restore();
}

// A round wheel part of radius r at c.
PuzzlePart WheelPart(const QRect& rect, const QPointF& c, qreal r, const QColor& rim, int spokes,
                     int z) {
    // The rectangle must hold the radius plus the 1.75 that Covered adds. A wheel of radius 35 at
    // x 227.5 spans 190.75 to 264.25, which just fits a rectangle from 190 to 265.
    return {rect,
            Covered(Circle(c, r)),
            z,
            [=](QPainter& p) { DrawWheel(p, c, r, rim, spokes, 18); },
            {}};
}

void Window(QPainter& p, const QPainterPath& glass) {
    Fill(p, glass, QColor(190, 228, 248), 2.0);
    // Two light streaks across the glass.
    const QRectF b = glass.boundingRect();
    p.save();
    // The clip comes after the fill so that the outline keeps its full width, while the streaks,
    // which run from the bottom to the top of the bounding box, are cut at the edge of the glass.
    p.setClipPath(glass);
    p.setPen(QPen(QColor(255, 255, 255, 170), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(b.left() + b.width() * 0.25, b.bottom()),
               QPointF(b.left() + b.width() * 0.55, b.top()));
    p.setPen(QPen(QColor(255, 255, 255, 120), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(b.left() + b.width() * 0.45, b.bottom()),
               QPointF(b.left() + b.width() * 0.75, b.top()));
    p.restore();
}

// --- The ground each vehicle stands on ---

void Sky(QPainter& p) {
    kit::DrawSky(p, QRectF(0, 0, 800, 600));
    // A corner no piece lies in, below the key image at the top right and
    // clear of the timer bar beside it.
    kit::DrawSun(p, QPointF(754, 126), 26);
    kit::DrawCloud(p, QPointF(110, 70), 120);
    kit::DrawCloud(p, QPointF(610, 190), 90);
}

// Grass with a road whose top edge is groundY (where the tyres stand).
void RoadScene(QPainter& p, qreal groundY) {
    Sky(p);
    kit::DrawGrass(p, QRectF(0, 0, 800, 600), groundY - 40, 3);
    // The band begins 8 above groundY so that the tyres overlap it. For the motorbike, 278 gives a
    // road from 270 to 316, and its front tyre reaches down to 237 + 38 = 275.
    const QRectF road(0, groundY - 8, 800, 46);
    p.fillRect(road, QColor(150, 146, 160));
    p.setPen(kit::Outline(2.0, kit::Shade(QColor(150, 146, 160), 0.7)));
    p.drawLine(road.topLeft(), road.topRight());
    p.drawLine(road.bottomLeft(), road.bottomRight());
    // Flat ends keep the dashes at 36 with gaps of 34; round ends would lengthen each dash by the
    // pen's width.
    p.setPen(QPen(QColor(255, 250, 230), 5, Qt::SolidLine, Qt::FlatCap));
    for (qreal x = 10; x < 800; x += 70)
        p.drawLine(QPointF(x, road.center().y()), QPointF(x + 36, road.center().y()));
    kit::DrawTree(p, QPointF(60, groundY - 30), 110);
    kit::DrawTree(p, QPointF(740, groundY - 30), 130, kit::Shade(kit::kGreen, 0.9));
    // The trees move with groundY but the flowers do not. The lowest road in use, with groundY
    // 361, ends at 399, so it stays clear of them.
    kit::DrawFlower(p, QPointF(120, 520), 34);
    kit::DrawFlower(p, QPointF(690, 505), 30, kit::kYellow);
}

// --- Plane: body, wheel, propeller ---

PuzzlePicture Plane() {
    const QColor body = kit::kBlue;
    QPainterPath fuselage;
    fuselage.moveTo(212, 112);
    fuselage.cubicTo(270, 100, 420, 102, 540, 92);
    fuselage.lineTo(546, 128);
    fuselage.cubicTo(450, 150, 330, 190, 232, 188);
    fuselage.cubicTo(204, 186, 200, 118, 212, 112);
    const QPainterPath fin = Polygon({{462, 104}, {512, 48}, {544, 46}, {546, 100}});
    QPainterPath tailWing;
    tailWing.addEllipse(QRectF(488, 110, 60, 20));
    QPainterPath wing;
    wing.moveTo(332, 152);
    wing.cubicTo(380, 140, 420, 136, 446, 140);
    wing.lineTo(470, 228);
    wing.cubicTo(462, 242, 432, 244, 420, 236);
    wing.closeSubpath();
    const QPainterPath head = Circle({304, 92}, 15);
    const QPainterPath spinner = [] {
        QPainterPath s;
        s.addEllipse(QRectF(199, 128, 20, 42));
        return s;
    }();
    // The six shapes overlap and become one outline, so the borders between wing, fin and fuselage
    // do not divide the piece. The same paths are painted one by one below.
    const QPainterPath bodyShape =
        Covered(fuselage.united(fin).united(tailWing).united(wing).united(head).united(spinner));
    // The order of painting gives depth: the fin, tail wing and pilot come first so that the
    // fuselage hides their lower parts, and the wing and spinner come last, on top of it.
    PuzzlePart bodyPart{QRect(196, 41, 357, 204), bodyShape, 0, [=](QPainter& p) {
                            Fill(p, fin, kit::kRed);
                            Fill(p, tailWing, kit::kRed);
                            // The pilot looks out of the open cockpit.
                            Fill(p, head, QColor(255, 214, 180));
                            Fill(p, Box(QRectF(289, 76, 30, 12), 6), QColor(150, 96, 60), 2.0);
                            Fill(p, Box(QRectF(292, 86, 24, 9), 4), QColor(190, 228, 248), 2.0);
                            Fill(p, fuselage, body);
                            p.save();
                            p.setClipPath(fuselage);
                            // The stripe is wider than the plane on purpose; the clip trims it to
                            // the fuselage at nose and tail.
                            p.fillRect(QRectF(200, 140, 360, 12), QColor(255, 255, 255, 220));
                            p.restore();
                            // The windows rise toward the tail with the slant of the fuselage:
                            // their centres are at y 124, 120.8 and 117.6.
                            for (qreal x : {370.0, 410.0, 450.0})
                                Window(p, Circle({x, 124 - (x - 370) * 0.08}, 9));
                            Fill(p, wing, kit::kYellow);
                            p.setPen(kit::Outline(2.0, kit::Shade(kit::kYellow, 0.7)));
                            p.drawLine(QPointF(392, 146), QPointF(444, 232));
                            Fill(p, spinner, kit::kRed);
                        }};
    // The wheel is not in the middle of its rectangle. With its line it spans x 292.25 to 329.75,
    // inside 286 to 337, so the centre cannot be worked out from the rectangle.
    PuzzlePart wheel = WheelPart(QRect(286, 180, 51, 41), {311, 201}, 17, kit::kYellow, 4, 1);
    QPainterPath blade;
    blade.addRoundedRect(QRectF(186, 94, 12, 108), 6, 6);
    PuzzlePart propeller{QRect(184, 92, 17, 112), Covered(blade), 1, [=](QPainter& p) {
                             Fill(p, blade, kit::kWood, 2.0);
                             p.save();
                             p.setClipPath(blade);
                             // The blade runs from y 94 to 202, so of these 16 high blocks the
                             // clip leaves 14 of red at each tip.
                             p.fillRect(QRectF(184, 92, 17, 16), kit::kRed);
                             p.fillRect(QRectF(184, 188, 17, 16), kit::kRed);
                             p.restore();
                             // The red tips were painted over the inner half of the outline, so it
                             // is drawn once more. Without the empty brush this would fill the
                             // blade again and hide them.
                             p.setBrush(Qt::NoBrush);
                             p.setPen(kit::Outline(2.0));
                             p.drawPath(blade);
                         }};
    return {"JPG\\Games\\Cars\\Cars_1",
            [](QPainter& p) {
                Sky(p);
                kit::DrawCloud(p, QPointF(300, 330), 150);
                kit::DrawCloud(p, QPointF(560, 420), 120);
                kit::DrawGrass(p, QRectF(0, 0, 800, 600), 470, 5);
            },
            {bodyPart, wheel, propeller}};
}

// --- Motorbike: tank and seat, rear wheel, frame, front wheel ---

PuzzlePicture Motorbike() {
    // The two wheel centres also anchor the fork, mudguards, swing arm and rear frame, so those
    // follow when a centre moves. The rectangles of the pieces are separate numbers and have to be
    // moved by hand.
    const QPointF front(288, 237);
    const QPointF rear(499.5, 235);
    QPainterPath tank;
    tank.moveTo(348, 136);
    tank.cubicTo(370, 118, 420, 118, 436, 134);
    tank.lineTo(430, 168);
    tank.cubicTo(400, 176, 360, 174, 344, 166);
    tank.closeSubpath();
    const QPainterPath seat = Box(QRectF(426, 126, 86, 20), 9);
    const QPainterPath engine = Box(QRectF(368, 172, 82, 56), 12);
    const QPainterPath tankShape = Covered(tank.united(seat).united(engine));
    PuzzlePart tankPart{QRect(338, 115, 178, 117), tankShape, 1, [=](QPainter& p) {
                            Fill(p, engine, QColor(170, 170, 186));
                            p.setPen(kit::Outline(2.0, QColor(110, 110, 126)));
                            // Four cooling lines at y 184, 194, 204 and 214, inside the engine
                            // block, which ends at 228. The tank, painted later, covers the
                            // block's upper edge.
                            for (qreal y = 184; y < 224; y += 10)
                                p.drawLine(QPointF(380, y), QPointF(438, y));
                            Fill(p, seat, QColor(80, 70, 90));
                            Fill(p, tank, kit::kBlue);
                            p.save();
                            p.setClipPath(tank);
                            p.setPen(QPen(kit::kYellow, 8));
                            p.drawLine(QPointF(350, 152), QPointF(436, 146));
                            p.restore();
                            p.setBrush(Qt::NoBrush);
                            p.setPen(kit::Outline());
                            p.drawPath(tank);
                        }};
    // The fork runs from the front hub to the point where the handlebar begins, so the two bars
    // meet at (318, 96).
    const QPainterPath fork = Bar(front, {318, 96}, 9);
    const QPainterPath bars = Bar({318, 96}, {330, 66}, 7).united(Bar({330, 66}, {300, 62}, 8));
    const QPainterPath lamp = Circle({304, 110}, 13);
    const QPainterPath downTube = Bar({318, 104}, {380, 196}, 9);
    // The bands start at radius 43, clear of the tyres' 38. The front one runs from 30 to 95
    // degrees, covering the side toward the rider up to just past the top; the rear one goes on to
    // 140.
    const QPainterPath guardFront = ArcBand(front, 48, 10, 30, 65);
    const QPainterPath guardRear = ArcBand(rear, 48, 10, 30, 110);
    const QPainterPath swingArm = Bar({440, 212}, rear, 9);
    const QPainterPath pipe = Bar({430, 226}, {540, 244}, 10);
    const QPainterPath tail = Box(QRectF(528, 176, 18, 12), 5);
    const QPainterPath rearFrame = Bar({446, 196}, {508, 150}, 8).united(Bar({500, 150}, rear, 8));
    const QPainterPath frame = fork.united(bars)
                                   .united(lamp)
                                   .united(downTube)
                                   .united(guardFront)
                                   .united(guardRear)
                                   .united(swingArm)
                                   .united(pipe)
                                   .united(tail)
                                   .united(rearFrame);
    // The dark tubes are painted first and the fork, guards, pipe and lamp over them, so the
    // joints are hidden under the brighter parts.
    PuzzlePart framePart{QRect(276, 56, 272, 196), Covered(frame), 0, [=](QPainter& p) {
                             Fill(p, downTube, QColor(90, 90, 110));
                             Fill(p, swingArm, QColor(90, 90, 110));
                             Fill(p, rearFrame, QColor(90, 90, 110));
                             Fill(p, fork, QColor(200, 200, 214));
                             Fill(p, bars, QColor(90, 90, 110));
                             Fill(p, guardFront, kit::kBlue);
                             Fill(p, guardRear, kit::kBlue);
                             Fill(p, pipe, QColor(214, 214, 226));
                             Fill(p, tail, kit::kRed, 2.0);
                             Fill(p, lamp, kit::kYellow);
                             Fill(p, Circle({300, 107}, 4), Qt::white, 0);
                         }};
    return {
        "JPG\\Games\\Cars\\Cars_4",
        [](QPainter& p) { RoadScene(p, 278); },
        {tankPart, WheelPart(QRect(458, 194, 83, 82), rear, 38, QColor(214, 214, 226), 8, 2),
         framePart, WheelPart(QRect(247, 196, 82, 82), front, 38, QColor(214, 214, 226), 8, 2)}};
}

// --- Tractor: front wheel, bonnet, rear wheel, cabin, lamp ---

PuzzlePicture Tractor() {
    const QPointF front(295.5, 252.5);
    const QPointF rear(512.5, 229.5);
    const QPainterPath bonnet = Box(QRectF(302, 148, 142, 90), 14);
    const QPainterPath chimney = Box(QRectF(330, 98, 14, 54), 5);
    const QPainterPath bonnetShape = Covered(bonnet.united(chimney));
    PuzzlePart bonnetPart{QRect(296, 93, 152, 154), bonnetShape, 0, [=](QPainter& p) {
                              Fill(p, chimney, QColor(90, 90, 110));
                              Fill(p, bonnet, kit::kRed);
                              p.setPen(kit::Outline(2.0, kit::Shade(kit::kRed, 0.6)));
                              for (qreal x = 340; x < 440; x += 16)
                                  p.drawLine(QPointF(x, 164), QPointF(x, 196));
                              // A puff from the chimney.
                              kit::DrawPuff(p, QPointF(337, 104), 7, QColor(230, 230, 236));
                          }};
    QPainterPath cabinBox;
    cabinBox.addRect(QRectF(420, 86, 118, 120));
    // The wheel arch is cut with radius 72 around the rear hub. The wheel has radius 63, which
    // leaves a gap of 9 between tyre and cabin.
    const QPainterPath cabin = cabinBox.subtracted(Circle(rear, 72));
    const QPainterPath roof = Box(QRectF(416, 75, 124, 14), 5);
    const QPainterPath glass = Box(QRectF(436, 98, 84, 50), 6);
    PuzzlePart cabinPart{QRect(414, 73, 128, 138), Covered(cabin.united(roof)), 1,
                         [=](QPainter& p) {
                             Fill(p, cabin, kit::kRed);
                             Window(p, glass);
                             Fill(p, roof, kit::kCream);
                         }};
    PuzzlePart lamp{QRect(285, 162, 34, 33), Covered(Circle({302, 178.5}, 13)), 2, [](QPainter& p) {
                        Fill(p, Circle({302, 178.5}, 13), kit::kYellow);
                        Fill(p, Circle({298, 174}, 4), Qt::white, 0);
                    }};
    // Makes a painter for a wheel with tread. The inner function copies the centre, radius, count
    // and colour, so it stays valid after this call has returned.
    auto tread = [](const QPointF& c, qreal r, int lugs, QColor rim) {
        return [=](QPainter& p) {
            DrawWheel(p, c, r, rim, 6, 10);
            p.setPen(QPen(QColor(40, 36, 48), 4, Qt::SolidLine, Qt::RoundCap));
            for (int i = 0; i < lugs; ++i) {
                // The lugs are spread evenly around the circle: 14 of them stand about 25.7
                // degrees apart, 20 stand 18 degrees apart.
                const qreal a = i * 2 * std::numbers::pi / lugs;
                const QPointF dir(std::cos(a), std::sin(a));
                // For r 42 the lug runs from 33 to 40, and its round end adds 2 more, so it stops
                // exactly at the tyre's edge and stays inside the outline of the piece.
                p.drawLine(c + dir * (r - 9), c + dir * (r - 2));
            }
        };
    };
    PuzzlePart frontWheel{QRect(251, 208, 89, 89), Covered(Circle(front, 42)), 2,
                          tread(front, 42, 14, kit::kYellow)};
    PuzzlePart rearWheel{QRect(446, 163, 133, 133), Covered(Circle(rear, 63)), 2,
                         tread(rear, 63, 20, kit::kYellow)};
    // The order of this list does not follow z: the front wheel with z 2 stands before the bonnet
    // with z 0.
    return {"JPG\\Games\\Cars\\Cars_3",
            [](QPainter& p) {
                Sky(p);
                kit::DrawGrass(p, QRectF(0, 0, 800, 600), 250, 8);
                // A ploughed field the tractor works on.
                p.fillRect(QRectF(0, 292, 800, 60), kit::kEarth);
                // The field starts at y 292, where the wheels end: the front tyre reaches 294.5
                // and the rear one 292.5. The furrows lie at 304, 318, 332 and 346.
                p.setPen(kit::Outline(3.0, kit::Shade(kit::kEarth, 0.75)));
                for (qreal y = 304; y < 352; y += 14) p.drawLine(QPointF(0, y), QPointF(800, y));
                kit::DrawTree(p, QPointF(80, 270), 120);
            },
            {frontWheel, bonnetPart, rearWheel, cabinPart, lamp}};
}

// --- Retro car: rear door, front wheel, front body, rear wheel, rear body, front door ---

PuzzlePicture Retro() {
    const QColor paint(150, 40, 60);
    const QColor trim = kit::kCream;
    const QPointF front(263.5, 236);
    const QPointF rear(511.5, 236);
    QPainterPath hood;
    hood.moveTo(232, 132);
    hood.lineTo(340, 128);
    hood.lineTo(352, 66);
    hood.lineTo(428, 64);
    hood.lineTo(428, 222);
    hood.lineTo(232, 222);
    hood.closeSubpath();
    const QPainterPath grille = Box(QRectF(216, 118, 20, 100), 6);
    const QPainterPath lampFront = Circle({246, 118}, 10);
    const QPainterPath fenderFront = ArcBand(front, 47, 12, 25, 130);
    const QPainterPath doorFront = Box(QRectF(344, 72, 80, 142), 6);
    // The openings are cut after Covered has widened the shape; cut earlier, they would shrink by
    // 1.75 on each side. The arch of 44 leaves 4 around the wheel of 40. The door piece is widened
    // itself, so it overlaps its opening a little and no gap shows.
    const QPainterPath frontShape =
        Covered(hood.united(grille).united(lampFront).united(fenderFront))
            .subtracted(Circle(front, 44))
            .subtracted(doorFront);
    PuzzlePart frontBody{QRect(212, 61, 219, 167), frontShape, 0, [=](QPainter& p) {
                             // The paint runs across the door opening as well; it is frontShape
                             // that leaves the door out of this piece.
                             Fill(p, hood.subtracted(Circle(front, 44)), paint);
                             p.setPen(kit::Outline(2.0, kit::Shade(paint, 0.6)));
                             for (qreal x = 262; x < 336; x += 14)
                                 p.drawLine(QPointF(x, 146), QPointF(x, 200));
                             Fill(p, fenderFront, QColor(60, 50, 70));
                             Fill(p, grille, QColor(214, 214, 226));
                             Fill(p, lampFront, kit::kYellow);
                         }};
    // The rear body starts on x 428, the line where the front body ends. The two are separate
    // pieces that meet there, so a change to this edge has to be made in both paths.
    QPainterPath back;
    back.moveTo(428, 64);
    back.lineTo(530, 64);
    back.cubicTo(562, 66, 582, 120, 582, 222);
    back.lineTo(428, 222);
    back.closeSubpath();
    const QPainterPath fenderRear = ArcBand(rear, 47, 12, 25, 130);
    const QPainterPath doorRear = Box(QRectF(432, 78, 60, 134), 6);
    const QPainterPath rearShape =
        Covered(back.united(fenderRear)).subtracted(Circle(rear, 44)).subtracted(doorRear);
    PuzzlePart rearBody{QRect(421, 62, 165, 164), rearShape, 0, [=](QPainter& p) {
                            Fill(p, back.subtracted(Circle(rear, 44)), paint);
                            Window(p, Box(QRectF(500, 80, 40, 52), 8));
                            Fill(p, fenderRear, QColor(60, 50, 70));
                            Fill(p, Box(QRectF(568, 150, 12, 18), 4), kit::kRed, 2.0);
                        }};
    // Both doors come from this one function and differ in their rectangle, shape, glass and
    // handle. The painter keeps its own copies, since the arguments are gone by the time it runs.
    auto door = [=](const QRect& rect, const QPainterPath& shape, const QRectF& glass,
                    const QPointF& handle) {
        return PuzzlePart{rect, Covered(shape), 1, [=](QPainter& p) {
                              Fill(p, shape, kit::Shade(paint, 1.12));
                              Window(p, Box(glass, 6));
                              p.save();
                              p.setClipPath(shape);
                              // The height of the trim is fixed, not taken from the door, so the
                              // strip runs level across both doors from y 176 to 184.
                              p.fillRect(QRectF(rect.left(), 176, rect.width(), 8), trim);
                              p.restore();
                              // The trim covers part of the door's line at both sides, so the line
                              // is drawn again without a fill.
                              p.setBrush(Qt::NoBrush);
                              p.setPen(kit::Outline());
                              p.drawPath(shape);
                              Fill(p, Box(QRectF(handle, QSizeF(14, 6)), 3), trim, 2.0);
                          }};
    };
    return {"JPG\\Games\\Cars\\Cars_2",
            [](QPainter& p) { RoadScene(p, 281); },
            {door(QRect(426, 74, 70, 140), doorRear, QRectF(440, 86, 44, 50), {438, 150}),
             WheelPart(QRect(219, 191, 89, 90), front, 40, trim, 12, 2), frontBody,
             WheelPart(QRect(467, 192, 89, 88), rear, 40, trim, 12, 2), rearBody,
             door(QRect(339, 67, 90, 150), doorFront, QRectF(354, 80, 60, 54), {404, 150})}};
}

// --- Sports car: body, exhaust, front wheel, nose, rear panel, door, rear wheel ---

PuzzlePicture Sports() {
    const QColor paint = kit::kOrange;
    const QPointF front(227.5, 323.5);
    const QPointF rear(536.5, 323.5);
    QPainterPath shell;
    shell.moveTo(150, 288);
    shell.cubicTo(220, 270, 280, 258, 322, 248);
    shell.cubicTo(348, 214, 370, 206, 400, 205);
    shell.lineTo(470, 205);
    shell.cubicTo(520, 208, 580, 236, 640, 250);
    shell.lineTo(660, 246);
    shell.lineTo(660, 312);
    shell.lineTo(150, 316);
    shell.closeSubpath();
    const QPainterPath spoiler =
        Box(QRectF(610, 230, 50, 10), 4).united(Box(QRectF(630, 236, 8, 14), 2));
    // These arches are 2 wider than the wheels of radius 35 and share their centres.
    const QPainterPath arches = Circle(front, 37).united(Circle(rear, 37));
    const QPainterPath nose = [] {
        QPainterPath n;
        n.moveTo(124, 300);
        n.cubicTo(140, 280, 180, 270, 214, 264);
        n.lineTo(214, 316);
        n.lineTo(130, 316);
        n.closeSubpath();
        return n;
    }();
    // Cutting the box with the shell makes the top of the door follow the roof, which slopes down
    // toward the front. A change to the shell therefore reshapes the door too, and the panel below
    // is made the same way.
    const QPainterPath door = Box(QRectF(325, 206, 130, 100), 8).intersected(shell);
    const QPainterPath panel =
        Box(QRectF(457, 206, 95, 99), 8).intersected(shell).subtracted(Circle(rear, 37));
    const QPainterPath pipes = Box(QRectF(604, 302, 62, 16), 7);
    // Here the openings are cut with the widened shapes, so the body ends where the outlines of
    // the nose, door and panel begin instead of running under their lines.
    const QPainterPath bodyShape = Covered(shell.united(spoiler))
                                       .subtracted(arches)
                                       .subtracted(Covered(nose))
                                       .subtracted(Covered(door))
                                       .subtracted(Covered(panel));
    PuzzlePart body{QRect(133, 200, 531, 120), bodyShape, 0, [=](QPainter& p) {
                        // The shell is painted through the openings and minus the arches alone, so
                        // its line follows the wheels but not the door or panel.
                        Fill(p, shell.subtracted(arches), paint);
                        Fill(p, spoiler, QColor(70, 64, 80));
                        p.save();
                        p.setClipPath(shell.subtracted(arches));
                        p.fillRect(QRectF(133, 284, 531, 8), QColor(255, 255, 255, 200));
                        p.restore();
                    }};
    PuzzlePart nosePart{QRect(119, 259, 100, 61), Covered(nose).subtracted(Circle(front, 37)), 1,
                        [=](QPainter& p) {
                            // The arch is cut again before painting so that the dark line runs
                            // along it. The outline of the piece is cut after widening, which
                            // keeps the full 37 clear for the wheel.
                            const QPainterPath n = nose.subtracted(Circle(front, 37));
                            Fill(p, n, kit::Shade(paint, 1.08));
                            Fill(p, Box(QRectF(136, 284, 30, 12), 6), kit::kYellow, 2.0);
                        }};
    PuzzlePart doorPart{QRect(321, 208, 137, 100), Covered(door), 1, [=](QPainter& p) {
                            Fill(p, door, paint);
                            QPainterPath glass;
                            glass.moveTo(338, 252);
                            glass.cubicTo(356, 226, 372, 218, 400, 218);
                            glass.lineTo(446, 218);
                            glass.lineTo(446, 252);
                            glass.closeSubpath();
                            Window(p, glass);
                            Fill(p, Box(QRectF(420, 264, 20, 7), 3), QColor(70, 64, 80), 2.0);
                        }};
    PuzzlePart panelPart{QRect(452, 209, 103, 99), Covered(panel), 1, [=](QPainter& p) {
                             Fill(p, panel, kit::Shade(paint, 0.94));
                             QPainterPath glass;
                             // The upper edge is level with the door's glass at y 218, and the
                             // curve falls to the right with the back of the car, so the two
                             // windows read as one row.
                             glass.moveTo(462, 218);
                             glass.lineTo(492, 218);
                             glass.cubicTo(514, 222, 530, 232, 544, 250);
                             glass.lineTo(462, 250);
                             glass.closeSubpath();
                             Window(p, glass);
                             Fill(p, Box(QRectF(466, 258, 36, 18), 5), QColor(70, 64, 80), 2.0);
                         }};
    PuzzlePart exhaust{QRect(600, 298, 68, 23), Covered(pipes), 1, [=](QPainter& p) {
                           Fill(p, pipes, QColor(214, 214, 226));
                           // Two pipe mouths side by side at the right end of the pipe, centred on
                           // its height: 302 to 318 gives y 310.
                           Fill(p, Circle({655, 310}, 5), QColor(70, 64, 80), 1.5);
                           Fill(p, Circle({640, 310}, 5), QColor(70, 64, 80), 1.5);
                       }};
    return {
        "JPG\\Games\\Cars\\Cars_0",
        [](QPainter& p) { RoadScene(p, 361); },
        {body, exhaust, WheelPart(QRect(190, 286, 75, 75), front, 35, QColor(214, 214, 226), 5, 2),
         nosePart, panelPart, doorPart,
         WheelPart(QRect(499, 286, 75, 75), rear, 35, QColor(214, 214, 226), 5, 2)}};
}

}  // namespace

ORVENA_ASSETS(cars) {
    // The elements of a braced list are constant, so the loop takes each picture as a copy, which
    // can then be moved into the call. The order follows the numbers in the picture names, from
    // Cars_0 to Cars_4.
    for (PuzzlePicture picture : {Sports(), Plane(), Retro(), Tractor(), Motorbike()})
        puzzles::AddPuzzle(registry, std::move(picture));
}
