// The turnip of the folk tale. Step by step one more of the family grabs hold
// and the chain leans back further while the turnip rises out of the bed: the
// grandfather, the grandmother, the granddaughter, the dog, the cat, and with
// the mouse at the last step it comes out.
#include <QLineF>
#include <QPainterPath>
#include <QTransform>
#include <array>
#include <cmath>

#include "Pieces.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Steps run from 0 to kSteps, so there are eight pictures: nobody pulls at 0, steps 1 to 6 add one
// puller at a time, and step 7 keeps all six and brings the turnip out.
constexpr int kSteps = 7;
constexpr qreal kGroundY = 452;
constexpr qreal kTurnipX = 176;

enum class Head { Grandfather, Grandmother, Girl, Dog, Cat, Mouse };

// The proportions of a figure are fractions of height, so changing it rescales body, head and
// limbs together. skin colours head and hands, which makes it the fur of the animals, and body
// also colours the sleeves.
struct Puller {
    Head head;
    qreal feetX;
    qreal height;
    QColor body;
    QColor legs;
    QColor skin;
};

const QColor kSkin{255, 214, 180};
// The order is the order in the chain, front to back: DrawRepkaScene draws the first entries up to
// the step, and GrandfatherHands relies on entry 0 being the grandfather. feetX grows along the
// chain, away from the turnip.
const std::array<Puller, 6> kPullers{{
    {Head::Grandfather, 300, 200, kit::kBlue, QColor(90, 80, 110), kSkin},
    {Head::Grandmother, 416, 178, kit::kRed, QColor(110, 70, 70), kSkin},
    {Head::Girl, 516, 146, kit::kPink, QColor(250, 250, 250), kSkin},
    {Head::Dog, 598, 104, QColor(176, 120, 70), QColor(150, 100, 60), QColor(176, 120, 70)},
    {Head::Cat, 664, 84, QColor(150, 150, 160), QColor(130, 130, 140), QColor(150, 150, 160)},
    {Head::Mouse, 728, 60, QColor(190, 170, 160), QColor(170, 150, 140), QColor(190, 170, 160)},
}};

// How far the turnip has come up, 0 (sitting deep) to 1 (out).
qreal Rise(int step) {
    if (step >= kSteps) return 1.0;
    // The product with 0.55 comes first, so the division is not an integer one. Step 6 gives about
    // 0.47, and the jump to 1 at step 7 is what makes the turnip fly out.
    return 0.55 * step / kSteps;
}

// The centre starts at y 492, is near 421 at step 6 and ends at 342. With a radius of 74 the final
// underside is at 416, clear of the ground at 452.
QPointF TurnipCentre(int step) { return {kTurnipX, kGroundY + 40 - 150 * Rise(step)}; }
constexpr qreal kTurnipRadius = 74;

// Where the grandfather's hands hold the bunch of leaves: far enough up the
// stalks, and the chain near enough, for arms of a natural length.
QPointF LeavesGrip(int step) { return TurnipCentre(step) + QPointF(74, -kTurnipRadius - 38); }

// Upright figure coordinates (feet at 0,0, up is negative) → the leaning figure.
QTransform Lift(const Puller& who, qreal lean) {
    QTransform lift;
    // Qt applies the later call to the point first, so the figure turns about its feet and is then
    // moved into place. A positive angle tips the head to the right, away from the turnip: at 9.6
    // degrees the grandfather's (0, -200) lands near (333, 259).
    lift.translate(who.feetX, kGroundY + 4);
    lift.rotate(lean);
    return lift;
}

bool IsAnimal(const Puller& who) {
    return who.head == Head::Dog || who.head == Head::Cat || who.head == Head::Mouse;
}

// Half the body's width, shared by ShoulderPoint and DrawPuller so that arms and body keep fitting
// together.
qreal HalfBody(const Puller& who) { return who.height * (IsAnimal(who) ? 0.17 : 0.16); }

// Where the arms start, in front of the chest.
QPointF ShoulderPoint(const Puller& who, qreal lean) {
    const qreal h = who.height;
    // The point is 0.66 of the height above the feet and slightly towards the turnip.
    // GrandfatherHands measures his reach from here and DrawPuller starts the arms here, so the
    // two agree on arm length.
    return Lift(who, lean).map(QPointF(-HalfBody(who) * 0.2, -h * 0.72 + h * 0.06));
}

// The grandfather's fists: on the stalks' grip, or as far towards it as his
// arms reach when the turnip flies out; the stalks stretch the rest.
QPointF GrandfatherHands(int step, qreal lean) {
    const Puller& grandfather = kPullers[0];
    const QPointF shoulder = ShoulderPoint(grandfather, lean);
    const QPointF grip = LeavesGrip(step);
    const QLineF arm(shoulder, grip);
    // For the grandfather this is 92. At step 6 the grip is about 86 away and he holds it; at step
    // 7 it is about 144 away, so the hands stop near (286, 268) on the line towards it.
    const qreal reach = grandfather.height * 0.46;
    if (arm.length() <= reach) return grip;
    // pointAt takes a fraction of the line. The length is greater than reach here, so the fraction
    // stays below 1 and a zero length can't get this far.
    return arm.pointAt(reach / arm.length());
}

// Leaves and stalks are painted before the body, which covers their lower ends. grip is ignored at
// step 0, when nobody holds the leaves.
void DrawTurnip(QPainter& p, int step, const QPointF& grip) {
    const QPointF c = TurnipCentre(step);
    // Leaves fan out from the top; the bunch leans towards the pullers.
    const QPointF top = c + QPointF(0, -kTurnipRadius + 6);
    const bool pulled = step > 0;
    const qreal lean = pulled ? 1.0 : 0.0;
    for (int leaf = -2; leaf <= 2; ++leaf) {
        const QPointF tip =
            top + QPointF(leaf * 34 + 40 * lean, -110 + std::abs(leaf) * 22 + 30 * lean);
        QPainterPath shape;
        shape.moveTo(top);
        shape.cubicTo(top + QPointF(leaf * 10 - 26, -40), tip + QPointF(-30, 20), tip);
        shape.cubicTo(tip + QPointF(30, 20), top + QPointF(leaf * 10 + 26, -40), top);
        // Comparing with 0 also works for the negative leaves, where the remainder of -1 is -1,
        // not 1.
        kit::DrawShape(p, shape, leaf % 2 == 0 ? kit::kGreen : kit::Shade(kit::kGreen, 0.85), 2.5,
                       kit::Shade(kit::kGrassDark, 0.55));
        p.save();
        p.setPen(kit::Outline(2.0, kit::Shade(kit::kGrassDark, 0.6)));
        // The vein stops three quarters of the way to the tip.
        p.drawLine(top, (top + tip * 3) / 4);
        p.restore();
    }
    if (pulled) {
        // Stalks gathered in the grandfather's fists.
        p.save();
        // The wide dark stroke under a narrower green one leaves an edge of 1.5 on both sides of
        // the stalks.
        p.setPen(kit::Outline(7, kit::Shade(kit::kGrassDark, 0.55)));
        p.drawLine(top, grip);
        p.setPen(kit::Outline(4, kit::kGreen));
        p.drawLine(top, grip);
        p.restore();
    }
    QPainterPath body;
    // The outline runs down the right side to the bottom and back up the left to top, which lies 6
    // below the full radius, so the leaves sprout from a slight flattening.
    body.moveTo(top);
    body.cubicTo(c + QPointF(kTurnipRadius * 1.35, -kTurnipRadius * 0.8),
                 c + QPointF(kTurnipRadius * 0.9, kTurnipRadius * 0.9),
                 c + QPointF(0, kTurnipRadius));
    body.cubicTo(c + QPointF(-kTurnipRadius * 0.9, kTurnipRadius * 0.9),
                 c + QPointF(-kTurnipRadius * 1.35, -kTurnipRadius * 0.8), top);
    QRadialGradient fill(c - QPointF(24, 26), kTurnipRadius * 1.6);
    fill.setColorAt(0.0, QColor(255, 248, 170));
    fill.setColorAt(0.6, kit::kYellow);
    fill.setColorAt(1.0, QColor(236, 170, 50));
    kit::DrawShape(p, body, fill, 3.0, kit::kOutline);
    // The root's tail.
    QPainterPath tail;
    const QPointF bottom = c + QPointF(0, kTurnipRadius);
    tail.moveTo(bottom - QPointF(6, 2));
    tail.quadTo(bottom + QPointF(4, 26), bottom + QPointF(-8, 46));
    tail.quadTo(bottom + QPointF(10, 22), bottom + QPointF(6, -2));
    kit::DrawShape(p, tail, QColor(240, 200, 110), 2.0, kit::kOutline);
    p.save();
    p.setPen(kit::Outline(2.0, QColor(210, 150, 50)));
    // Qt takes arc angles in sixteenths of a degree, hence the factor 16; positive sweeps run
    // counterclockwise.
    p.drawArc(QRectF(c.x() - 40, c.y() - 10, 50, 60), 200 * 16, 50 * 16);
    p.drawArc(QRectF(c.x() + 6, c.y() + 10, 40, 44), 280 * 16, 50 * 16);
    p.restore();
}

void DrawBedFront(QPainter& p, int step) {
    // The earth of the bed in front of the turnip's lower part, with the hole it leaves.
    QPainterPath bed;
    // This shape is what hides the buried part, so it has to be painted after the turnip and
    // before the pullers, whose feet stand on it at about kGroundY + 4.
    bed.moveTo(0, kGroundY - 6);
    bed.cubicTo(200, kGroundY - 14, 500, kGroundY + 2, 800, kGroundY - 8);
    bed.lineTo(800, 600);
    bed.lineTo(0, 600);
    bed.closeSubpath();
    QLinearGradient earth(0, kGroundY - 10, 0, 600);
    earth.setColorAt(0.0, kit::Shade(kit::kEarth, 1.1));
    earth.setColorAt(1.0, kit::Shade(kit::kEarth, 0.8));
    kit::DrawShape(p, bed, earth, 3.0, kit::Shade(kit::kEarth, 0.55));
    // hole is half the width: 60 at step 0, about 79 at step 6 and 100 once the turnip is out,
    // when the ellipse also turns darker.
    const qreal hole = 60 + 40 * Rise(step);
    kit::DrawEllipse(p, QRectF(kTurnipX - hole, kGroundY - 16, 2 * hole, 26),
                     kit::Shade(kit::kEarth, step >= kSteps ? 0.6 : 0.9), 2.5,
                     kit::Shade(kit::kEarth, 0.55));
    p.save();
    p.setPen(kit::Outline(3.0, kit::Shade(kit::kEarth, 0.7)));
    for (qreal y = kGroundY + 30; y < 600; y += 34) {
        p.drawLine(QPointF(20, y), QPointF(780, y + 6));
    }
    p.restore();
}

void DrawFace(QPainter& p, const Puller& who, const QPointF& head, qreal r, bool happy) {
    // Every face looks left, towards the turnip.
    const QPointF eye = head + QPointF(-r * 0.42, -r * 0.12);
    kit::DrawEllipse(p, QRectF(eye.x() - r * 0.15, eye.y() - r * 0.2, r * 0.3, r * 0.4),
                     kit::kOutline, 0);
    kit::DrawEllipse(p, QRectF(eye.x() - r * 0.08, eye.y() - r * 0.14, r * 0.12, r * 0.12),
                     Qt::white, 0);
    p.save();
    // The lower limit matters for small heads: the mouse has r 12, which alone would give a line
    // of about 1.1.
    p.setPen(kit::Outline(std::max(1.6, r * 0.09), kit::kOutline));
    // Without this the effort mouth would be filled with whatever brush the painter held before.
    p.setBrush(Qt::NoBrush);
    const QRectF mouth(head.x() - r * 0.78, head.y() + r * 0.05, r * 0.55, r * 0.45);
    if (happy) {
        // The sweep from 200 to 340 degrees passes through the bottom of the rectangle, which
        // makes the curve a smile.
        p.drawArc(mouth, 200 * 16, 140 * 16);
    } else {
        // Puffed with effort: a small round mouth.
        p.drawEllipse(QRectF(head.x() - r * 0.62, head.y() + r * 0.28, r * 0.2, r * 0.2));
    }
    p.restore();
    // The animals are left out because DrawHead has already given them a snout or nose of their
    // own.
    if (who.head == Head::Grandfather || who.head == Head::Grandmother || who.head == Head::Girl) {
        kit::DrawEllipse(p, QRectF(head.x() - r * 0.98, head.y() - r * 0.12, r * 0.3, r * 0.3),
                         kit::Shade(who.skin, 0.9), 1.6);  // the nose
        kit::DrawEllipse(p, QRectF(head.x() - r * 0.2, head.y() + r * 0.1, r * 0.3, r * 0.2),
                         QColor(255, 150, 150, 160), 0);  // a rosy cheek
    }
}

// Parts are layered round the skull: the first switch paints what lies behind it, the second what
// lies on top, and DrawFace comes last so that beard, scarf or snout can't cover the eye and
// mouth.
void DrawHead(QPainter& p, const Puller& who, const QPointF& head, qreal r, bool happy) {
    const QColor fur = who.skin;
    switch (who.head) {
        case Head::Dog:
            kit::DrawEllipse(p, QRectF(head.x() + r * 0.2, head.y() - r * 0.7, r * 0.6, r * 1.3),
                             kit::Shade(fur, 0.6), 2.5);  // the ear behind
            break;
        case Head::Cat: {
            for (qreal side : {-0.55, 0.45}) {
                QPainterPath ear;
                ear.moveTo(head + QPointF(r * (side - 0.3), -r * 0.6));
                ear.lineTo(head + QPointF(r * side, -r * 1.35));
                ear.lineTo(head + QPointF(r * (side + 0.35), -r * 0.55));
                ear.closeSubpath();
                kit::DrawShape(p, ear, fur, 2.5);
            }
            break;
        }
        case Head::Mouse:
            for (qreal side : {-0.6, 0.55}) {
                // The circle is r wide, so taking off 0.5 centres it on side. Its lower edge, half
                // a radius above the head's centre, disappears behind the skull.
                kit::DrawEllipse(p, QRectF(head.x() + r * (side - 0.5), head.y() - r * 1.5, r, r),
                                 kit::kPink, 2.0);
            }
            break;
        default:
            break;
    }
    kit::DrawEllipse(p, QRectF(head.x() - r, head.y() - r, 2 * r, 2 * r), fur, 2.5);
    switch (who.head) {
        case Head::Grandfather: {
            QPainterPath beard;
            beard.moveTo(head + QPointF(-r * 0.9, r * 0.2));
            beard.quadTo(head + QPointF(-r * 0.5, r * 1.9), head + QPointF(r * 0.3, r * 0.9));
            beard.quadTo(head + QPointF(r * 0.4, r * 0.3), head + QPointF(r * 0.1, r * 0.35));
            beard.closeSubpath();
            kit::DrawShape(p, beard, QColor(245, 245, 250), 2.0);
            QPainterPath cap;
            cap.moveTo(head + QPointF(-r * 1.05, -r * 0.25));
            cap.quadTo(head + QPointF(-r * 0.2, -r * 1.6), head + QPointF(r * 1.05, -r * 0.2));
            cap.closeSubpath();
            kit::DrawShape(p, cap, QColor(120, 84, 60), 2.5);
            break;
        }
        case Head::Grandmother: {
            QPainterPath scarf;
            scarf.moveTo(head + QPointF(-r * 0.7, r * 0.55));
            scarf.quadTo(head + QPointF(-r * 1.3, -r * 1.5), head + QPointF(r * 0.6, -r * 1.05));
            scarf.quadTo(head + QPointF(r * 1.5, -r * 0.2), head + QPointF(r * 0.6, r * 0.95));
            scarf.quadTo(head + QPointF(r * 0.8, r * 0.2), head + QPointF(r * 0.1, -r * 0.5));
            // This last curve ends at the starting point, so the scarf is closed without
            // closeSubpath.
            scarf.quadTo(head + QPointF(-r * 0.55, -r * 0.4), head + QPointF(-r * 0.7, r * 0.55));
            kit::DrawShape(p, scarf, kit::kYellow, 2.5);
            // The dots' places scale with the head, but their size is a fixed 6.
            for (const QPointF& dot :
                 {QPointF(-0.3, -0.85), QPointF(0.4, -0.7), QPointF(0.85, 0.1)}) {
                kit::DrawEllipse(
                    p, QRectF(head.x() + r * dot.x() - 3, head.y() + r * dot.y() - 3, 6, 6),
                    kit::kRed, 0);
            }
            break;
        }
        case Head::Girl: {
            QPainterPath hair;
            hair.moveTo(head + QPointF(-r * 0.95, -r * 0.1));
            hair.quadTo(head + QPointF(-r * 0.6, -r * 1.3), head + QPointF(r * 0.6, -r * 0.9));
            hair.quadTo(head + QPointF(r * 1.2, -r * 0.2), head + QPointF(r * 0.85, r * 0.5));
            hair.quadTo(head + QPointF(r * 0.3, -r * 0.2), head + QPointF(-r * 0.95, -r * 0.1));
            kit::DrawShape(p, hair, QColor(250, 200, 90), 2.5);
            // The braid and its bow.
            QPainterPath braid;
            braid.moveTo(head + QPointF(r * 0.8, r * 0.1));
            braid.quadTo(head + QPointF(r * 1.6, r * 0.6), head + QPointF(r * 1.5, r * 1.5));
            // The stroker turns the single curve into an area, which can then have a fill and an
            // outline of its own like the other shapes.
            kit::DrawShape(p, QPainterPathStroker(kit::Outline(r * 0.35)).createStroke(braid),
                           QColor(250, 200, 90), 2.0);
            kit::DrawShape(
                p, kit::HeartPath(QRectF(head.x() + r * 1.2, head.y() + r * 1.3, r * 0.7, r * 0.6)),
                kit::kBlue, 2.0);
            break;
        }
        case Head::Dog:
            kit::DrawEllipse(p, QRectF(head.x() - r * 1.45, head.y() - r * 0.1, r * 0.95, r * 0.75),
                             kit::Shade(fur, 1.2), 2.5);  // the snout
            kit::DrawEllipse(p, QRectF(head.x() - r * 1.55, head.y() - r * 0.1, r * 0.35, r * 0.3),
                             kit::kOutline, 0);
            kit::DrawEllipse(p, QRectF(head.x() + r * 0.05, head.y() - r * 0.65, r * 0.5, r * 1.1),
                             kit::Shade(fur, 0.6), 2.5);  // the ear in front
            break;
        case Head::Cat:
        case Head::Mouse: {
            kit::DrawEllipse(p,
                             QRectF(head.x() - r * 1.05, head.y() - r * 0.05, r * 0.25, r * 0.22),
                             kit::kPink, 1.2);
            p.save();
            p.setPen(kit::Outline(1.2, kit::kOutline));
            for (qreal dy : {-0.08, 0.12}) {
                // Both whiskers start at one point and spread to 0.06 r above and 0.34 r below the
                // head's centre.
                p.drawLine(head + QPointF(-r * 0.8, r * 0.1),
                           head + QPointF(-r * 1.5, r * (0.1 + dy * 2)));
            }
            p.restore();
            break;
        }
    }
    DrawFace(p, who, head, r, happy);
}

// Draws one puller leaning back and gives the point on the back where the next one holds on.
QPointF DrawPuller(QPainter& p, const Puller& who, const QPointF& grip, qreal lean, bool happy) {
    const qreal h = who.height;
    const bool animal = IsAnimal(who);
    const qreal headR = h * (animal ? 0.2 : 0.14);
    const QTransform lift = Lift(who, lean);
    // Only points go through the transform; the painter itself is not turned. Polygons made with
    // at() therefore lean, while ellipses such as the head and shoes stay upright at a leaning
    // position.
    const auto at = [&](qreal x, qreal y) { return lift.map(QPointF(x, y)); };
    const qreal hip = -h * 0.36;
    const qreal shoulder = -h * 0.72;
    const qreal halfBody = HalfBody(who);
    // The tail comes before legs and body so that its root is hidden behind them.
    if (who.head == Head::Cat || who.head == Head::Mouse || who.head == Head::Dog) {
        QPainterPath tail;
        tail.moveTo(at(halfBody * 0.7, hip));
        tail.cubicTo(at(h * 0.55, hip + h * 0.1), at(h * 0.6, hip - h * 0.4),
                     at(h * 0.45, hip - h * 0.5));
        const QColor tailColour = who.head == Head::Mouse ? kit::kPink : who.body;
        kit::DrawShape(p,
                       QPainterPathStroker(kit::Outline(who.head == Head::Mouse ? 3 : h * 0.08))
                           .createStroke(tail),
                       tailColour, 2.0);
    }
    // Legs: the front one braced forward, the back one straight.
    for (qreal x : {-halfBody * 0.9, halfBody * 0.45}) {
        QPainterPath leg;
        leg.moveTo(at(x - h * 0.05, hip));
        // Negative x is the side towards the turnip, so only the front foot is set forward, by a
        // tenth of the height: 20 for the grandfather. The shoe below repeats the same shift and
        // must follow any change here.
        leg.lineTo(at(x - h * 0.06 - (x < 0 ? h * 0.1 : 0), -2));
        leg.lineTo(at(x + h * 0.06 - (x < 0 ? h * 0.1 : 0), -2));
        leg.lineTo(at(x + h * 0.05, hip));
        leg.closeSubpath();
        kit::DrawShape(p, leg, who.legs, 2.5);
        const QPointF toe = at(x - (x < 0 ? h * 0.1 : 0), -2);
        kit::DrawEllipse(p, QRectF(toe.x() - h * 0.09, toe.y() - h * 0.035, h * 0.13, h * 0.07),
                         animal ? who.legs : kit::kOutline, 2.0);
    }
    // The body: a coat, a dress, or fur.
    QPainterPath body;
    // skirt is both the width factor at the hem and, through the tests against 1.2, the switch
    // that lowers the hem. For the grandmother, 178 tall, the hem drops from 64 to 46 above the
    // feet. A coat factor above 1.2 would become a dress.
    const qreal skirt = who.head == Head::Grandmother || who.head == Head::Girl ? 1.45 : 1.1;
    body.moveTo(at(-halfBody * 0.8, shoulder));
    body.quadTo(at(0, shoulder - h * 0.06), at(halfBody * 0.8, shoulder));
    body.lineTo(at(halfBody * skirt, hip - (skirt > 1.2 ? -h * 0.1 : 0)));
    body.quadTo(at(0, hip + h * 0.08 + (skirt > 1.2 ? h * 0.1 : 0)),
                at(-halfBody * skirt, hip - (skirt > 1.2 ? -h * 0.1 : 0)));
    body.closeSubpath();
    // The ends of the gradient are mapped too, so the shading runs across the body at whatever
    // angle it leans.
    QLinearGradient cloth(at(-halfBody, 0), at(halfBody, 0));
    cloth.setColorAt(0.0, kit::Shade(who.body, 1.15));
    cloth.setColorAt(1.0, kit::Shade(who.body, 0.85));
    kit::DrawShape(p, body, cloth, 2.5);
    if (who.head == Head::Grandmother) {
        QPainterPath apron;
        apron.moveTo(at(-halfBody * 0.8, hip + h * 0.15));
        apron.lineTo(at(-halfBody * 0.75, shoulder + h * 0.12));
        apron.lineTo(at(-halfBody * 0.1, shoulder + h * 0.12));
        apron.lineTo(at(-halfBody * 0.1, hip + h * 0.17));
        apron.closeSubpath();
        kit::DrawShape(p, apron, QColor(255, 250, 235), 2.0);
    } else if (who.head == Head::Grandfather) {
        p.save();
        p.setPen(kit::Outline(3.5, kit::kYellow));
        p.drawLine(at(-halfBody, hip - h * 0.04), at(halfBody, hip - h * 0.04));  // the belt
        p.restore();
    }
    // Setting the centre 0.85 of a radius above the shoulders lets the head overlap the body and
    // leaves no gap at the neck. The grandfather's crown comes to about 196 of his 200.
    const QPointF headCentre = at(-h * 0.02, shoulder - headR * 0.85);
    DrawHead(p, who, headCentre, headR, happy);
    // Both arms reach forward to the grip.
    const QPointF shoulderPoint = ShoulderPoint(who, lean);
    const QColor sleeve = who.body;
    for (int arm = 0; arm < 2; ++arm) {
        // The second hand is moved by (7, 5); otherwise the two arms would coincide, as both start
        // from the same shoulder point.
        const QPointF hand = grip + QPointF(arm * 7, arm * 5);
        QPainterPath path;
        path.moveTo(shoulderPoint);
        // The control point lies below the middle of the arm, so the arm sags slightly.
        path.quadTo((shoulderPoint + hand) / 2 + QPointF(0, h * 0.05), hand);
        kit::DrawShape(
            p, QPainterPathStroker(kit::Outline(h * (animal ? 0.08 : 0.065))).createStroke(path),
            sleeve, 2.2);
        kit::DrawEllipse(p, QRectF(hand.x() - h * 0.045, hand.y() - h * 0.045, h * 0.09, h * 0.09),
                         who.skin, 2.0);
    }
    // This is on the back edge, about 0.49 of the height above the feet. It depends on who and
    // lean but not on grip or the painter, so a trial drawing yields the same point as the real
    // one.
    return at(halfBody * 0.85, (shoulder + hip) / 2 + h * 0.05);
}

// Takes no step, so the backdrop is the same in all eight pictures. It is painted first, and
// everything that moves goes on top.
void DrawGarden(QPainter& p) {
    const QRectF all(0, 0, exhalation::kScreen.width(), exhalation::kScreen.height());
    kit::DrawSky(p, all);
    // Clear of the top-right corner, which the run-time panel and the key images take.
    kit::DrawSun(p, QPointF(585, 90), 48);
    kit::DrawCloud(p, QPointF(420, 80), 150);
    kit::DrawCloud(p, QPointF(140, 130), 110);
    kit::DrawGrass(p, all, 300, 5);
    // A cottage and a wattle fence at the back of the garden.
    kit::DrawRoundedBox(p, QRectF(30, 230, 150, 120), 4, kit::kWood, 3.0, kit::kOutline);
    p.save();
    p.setPen(kit::Outline(2.0, kit::Shade(kit::kWood, 0.65)));
    for (qreal y = 250; y < 350; y += 20) p.drawLine(QPointF(32, y), QPointF(178, y));
    p.restore();
    QPainterPath roof;
    roof.moveTo(14, 238);
    roof.lineTo(105, 170);
    roof.lineTo(196, 238);
    roof.closeSubpath();
    kit::DrawShape(p, roof, kit::kRed, 3.0, kit::kOutline);
    kit::DrawRoundedBox(p, QRectF(80, 262, 50, 44), 4, QColor(140, 206, 245), 3.0, kit::kOutline);
    kit::DrawRoundedBox(p, QRectF(74, 258, 62, 8), 2, kit::kCream, 2.0, kit::kOutline);
    p.save();
    p.setPen(kit::Outline(4.0, kit::Shade(kit::kWood, 0.7)));
    for (qreal x = 210; x < 800; x += 26) {
        p.drawLine(QPointF(x, 300), QPointF(x, 396));
    }
    p.setPen(kit::Outline(5.0, kit::Shade(kit::kWood, 0.85)));
    p.drawLine(QPointF(200, 330), QPointF(800, 326));
    p.drawLine(QPointF(200, 366), QPointF(800, 362));
    p.restore();
    kit::DrawFlower(p, QPointF(40, 430), 60, kit::kViolet);
    kit::DrawFlower(p, QPointF(775, 425), 56, kit::kPink);
}

void DrawRepkaScene(QPainter& p, int step) {
    DrawGarden(p);
    // There are only six pullers, so step 7 is cut back to 6. The cast gives std::min two
    // arguments of one type.
    const int pullers = std::min(step, static_cast<int>(kPullers.size()));
    const bool out = step >= kSteps;
    // The lean grows from 9.6 degrees at step 1 to 17.6 at step 6, then jumps to 25.2 as the
    // turnip comes free. The whole chain shares it, which keeps the figures parallel.
    const qreal lean = 8.0 + 1.6 * step + (out ? 6.0 : 0.0);
    // The pullers from the front of the chain back, so that each one's hands
    // lie over the back of the one in front.
    std::array<QPointF, 7> grips;
    grips[0] = GrandfatherHands(step, lean);
    DrawTurnip(p, step, grips[0]);
    DrawBedFront(p, step);
    // Grips depend on the figure in front, so place them front to back first.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    for (int i = 0; i < pullers; ++i) {
        // The 1 by 1 image only gives DrawPuller a valid device to paint on, and its pixels are
        // thrown away. The painter ends with each pass of the loop, before the next one opens on
        // the same image.
        QPainter dry(&scratch);
        // The last puller also writes a point that nobody holds, so grips needs seven places for
        // six pullers. out doubles as happy: faces smile only once the turnip is free.
        grips[i + 1] = DrawPuller(dry, kPullers[i], grips[i], lean, out);
    }
    for (int i = 0; i < pullers; ++i) {
        DrawPuller(p, kPullers[i], grips[i], lean, out);
    }
    if (out) {
        for (const QPointF& s : {QPointF(90, 250), QPointF(280, 210), QPointF(70, 420),
                                 QPointF(300, 330), QPointF(180, 170)}) {
            kit::DrawSparkle(p, s, 16, kit::kYellow);
        }
    }
}

}  // namespace

ORVENA_ASSETS(repka) {
    // The bound is inclusive, because step 7 is the picture with the turnip out. These are whole
    // scenes, with no cropping.
    for (int step = 0; step <= kSteps; ++step) {
        exhalation::AddScene(registry,
                             exhalation::Numbered("JPG\\Games\\Repka\\Repka_%d.bmp", step),
                             DrawRepkaScene, step);
    }
}
