// The fairy-tale castle at night. Dark, it stands in blue shadow with unlit
// windows; lit, its walls turn pink and gold, the windows glow and twinkles
// play around the towers. The four lit frames move the twinkles through their
// cycle and wave the flags, so the castle sparkles while the learner sounds.
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "SceneParts.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Used by the loop that registers the lit pictures and by the phase of flags and twinkles, so the
// number of pictures and the length of the cycle change together.
constexpr int kFrames = 4;
// Lies outside the frame numbers 0 to 3, which lets one int say both whether the castle is lit and
// which frame to draw.
constexpr int kDark = -1;  // scene state: the castle unlit
// The walls of the keep and side towers, the gate and the upper end of the path all meet at this
// height.
constexpr qreal kGround = 455;

struct Look {
    QColor wall, wallShade, roof, window, edge;
};

// The colours are filled in by position, in the order wall, wallShade, roof, window, edge. They
// share one type, so reordering the fields of Look would swap colours without any error.
Look LookOf(bool lit) {
    if (lit) {
        return {QColor(255, 214, 226), QColor(236, 170, 196), QColor(150, 96, 214),
                QColor(255, 226, 110), kit::kOutline};
    }
    return {QColor(96, 100, 150), QColor(76, 78, 126), QColor(62, 56, 110), QColor(40, 42, 80),
            QColor(30, 28, 60)};
}

// The hoist stays fixed to the pole while wave shifts the rest up or down. With wave 4 the free
// edge runs from 6 to 20 below top, with wave -4 from 2 above it to 12 below.
void DrawFlag(QPainter& p, const QPointF& top, qreal wave, const Look& look, bool lit) {
    p.setPen(kit::Outline(2.5, look.edge));
    p.drawLine(top, top + QPointF(0, 30));
    QPainterPath flag;
    flag.moveTo(top);
    flag.cubicTo(top + QPointF(12, -6 + wave), top + QPointF(22, 6 + wave),
                 top + QPointF(34, 2 + wave));
    flag.lineTo(top + QPointF(34, 16 + wave));
    flag.cubicTo(top + QPointF(22, 20 + wave), top + QPointF(12, 8 + wave), top + QPointF(0, 14));
    flag.closeSubpath();
    kit::DrawShape(p, flag, lit ? kit::kRed : QColor(90, 60, 90), 2.0, look.edge);
}

void DrawTower(QPainter& p, const QRectF& body, qreal roofHeight, const Look& look, bool lit,
               qreal wave) {
    QLinearGradient wall(body.topLeft(), body.topRight());
    wall.setColorAt(0.0, look.wall);
    wall.setColorAt(1.0, look.wallShade);
    kit::DrawRoundedBox(p, body, 3, wall, 3.0, look.edge);
    QPainterPath roof;
    // The eaves hang 12 over each side and start 2 below the wall's top edge, so the roof covers
    // that edge.
    roof.moveTo(body.left() - 12, body.top() + 2);
    roof.lineTo(body.center().x(), body.top() - roofHeight);
    roof.lineTo(body.right() + 12, body.top() + 2);
    roof.closeSubpath();
    kit::DrawShape(p, roof, look.roof, 3.0, look.edge);
    // The pole is 30 long but starts 28 above the roof tip, so its foot overlaps the tip by 2 and
    // no gap shows. For a side tower it runs from 132 to 162, with the tip at 160.
    DrawFlag(p, QPointF(body.center().x(), body.top() - roofHeight - 28), wave, look, lit);
    // Two arched windows one above the other.
    for (int row = 0; row < 2; ++row) {
        // The lower window ends 120 below the top of the body (22 + 64 + 34), so a tower has to be
        // taller than that. The middle one, 140 high, leaves 20.
        const QRectF window(body.center().x() - 11, body.top() + 22 + row * 64, 22, 34);
        QPainterPath arch;
        arch.moveTo(window.bottomLeft());
        arch.lineTo(window.left(), window.top() + 11);
        // Starts at the left end, where the line before it stopped, and the negative sweep takes
        // it clockwise over the top. A positive sweep would bend the arch downwards.
        arch.arcTo(QRectF(window.left(), window.top(), 22, 22), 180, -180);
        arch.lineTo(window.bottomRight());
        arch.closeSubpath();
        if (lit) {
            loudness::DrawGlow(p, window.center(), 34, QColor(255, 230, 120, 150));
        }
        kit::DrawShape(p, arch, look.window, 2.5, look.edge);
    }
}

void DrawBattlements(QPainter& p, const QRectF& top, const Look& look) {
    // Blocks 18 wide with gaps of 10. The 4 taken off the right end drops a block that would
    // barely start there; over the keep, x runs from 292 to 488, which gives eight blocks.
    for (qreal x = top.left(); x < top.right() - 4; x += 28) {
        kit::DrawRoundedBox(p, QRectF(x, top.top(), 18, top.height()), 2, look.wall, 2.5,
                            look.edge);
    }
}

// Paints from back to front, so later parts cover the joints of earlier ones. The frame matters
// only when lit; in the dark the wave is 0 and the flags hang in their neutral shape.
void DrawCastle(QPainter& p, bool lit, int frame) {
    const Look look = LookOf(lit);
    const qreal wave =
        lit ? 4.0 * std::sin(2.0 * std::numbers::pi * kit::FramePhase(frame, kFrames)) : 0;
    // Keep with battlements and a gate.
    const QRectF keep(290, 300, 220, kGround - 300);
    // The strip reaches from 282 to 304, and the keep painted next covers its lowest 4, so the
    // blocks seem to grow out of the wall.
    DrawBattlements(p, QRectF(keep.left() + 2, keep.top() - 18, keep.width(), 22), look);
    QLinearGradient wall(keep.topLeft(), keep.bottomLeft());
    wall.setColorAt(0.0, look.wall);
    wall.setColorAt(1.0, look.wallShade);
    kit::DrawRoundedBox(p, keep, 3, wall, 3.0, look.edge);
    QPainterPath gate;
    gate.moveTo(360, kGround);
    gate.lineTo(360, 400);
    gate.arcTo(QRectF(360, 360, 80, 80), 180, -180);
    gate.lineTo(440, kGround);
    gate.closeSubpath();
    kit::DrawShape(p, gate, lit ? kit::kWood : QColor(60, 50, 70), 3.0, look.edge);
    p.setPen(kit::Outline(2.0, look.edge));
    // Bars at 380, 400 and 420. They begin at 372 because the arch at x 380 is already down to
    // about 365, and a higher start would poke through it.
    for (qreal x = 380; x < 440; x += 20) {
        p.drawLine(QPointF(x, 372), QPointF(x, kGround));
    }
    // The side towers touch the keep exactly, at x 290 and 510. The right one gets the wave with
    // its sign turned, so the two flags swing against each other.
    DrawTower(p, QRectF(214, 250, 76, kGround - 250), 90, look, lit, wave);
    DrawTower(p, QRectF(510, 250, 76, kGround - 250), 90, look, lit, -wave);
    // Its foot, at 160 + 140 = 300, rests on the top of the keep and hides the battlements behind
    // it.
    DrawTower(p, QRectF(360, 160, 80, 140), 110, look, lit, wave * 0.7);
    // A round rose window over the gate.
    if (lit) {
        loudness::DrawGlow(p, QPointF(400, 332), 36, QColor(255, 230, 120, 170));
    }
    kit::DrawEllipse(p, QRectF(384, 316, 32, 32), look.window, 2.5, look.edge);
}

// Twinkles around the towers: place, size and the turn of their cycle.
struct Twinkle {
    QPointF at;
    qreal radius;
    qreal phase;
    QColor colour;
};
// The phases are quarters of a turn, spread over the list so that the twinkles don't all grow and
// shrink together.
const Twinkle kTwinkles[] = {
    {{180, 200}, 16, 0.0, kit::kYellow},  {{250, 120}, 12, 0.5, kit::kPink},
    {{330, 80}, 14, 0.25, Qt::white},     {{470, 60}, 18, 0.75, kit::kYellow},
    {{560, 130}, 13, 0.0, kit::kPink},    {{630, 210}, 17, 0.5, kit::kYellow},
    {{650, 330}, 12, 0.25, Qt::white},    {{150, 330}, 14, 0.75, kit::kPink},
    {{300, 250}, 10, 0.5, Qt::white},     {{500, 230}, 11, 0.0, Qt::white},
    {{400, 110}, 9, 0.5, kit::kYellow},   {{200, 420}, 10, 0.25, kit::kYellow},
    {{610, 430}, 12, 0.75, kit::kYellow}, {{100, 240}, 9, 0.25, Qt::white},
    {{700, 280}, 10, 0.0, kit::kPink},
};

// Coloured bulbs on a garland between the side towers; the lit ones chase
// along it from frame to frame.
void DrawGarland(QPainter& p, int frame) {
    const QColor bulbs[] = {kit::kRed, kit::kYellow, kit::kGreen, kit::kBlue};
    QPainterPath wire;
    // Two equal sags hung from the middle lines of the side towers, x 252 and 548, and meeting at
    // x 400. Moving a tower means moving these points too.
    wire.moveTo(252, 262);
    wire.quadTo(326, 300, 400, 262);
    wire.quadTo(474, 300, 548, 262);
    p.save();
    p.setPen(kit::Outline(2.0, kit::kOutline));
    // Without this the open wire would be filled with the brush left by earlier drawing.
    p.setBrush(Qt::NoBrush);
    p.drawPath(wire);
    p.restore();
    constexpr int kBulbs = 17;
    for (int i = 0; i < kBulbs; ++i) {
        // The half step puts each bulb in the middle of its share of the wire, so none sits on an
        // end and the fraction stays between 0 and 1. Bulb 8 lands at 0.5, the middle.
        const QPointF at = wire.pointAtPercent((i + 0.5) / kBulbs) + QPointF(0, 5);
        const QColor colour = bulbs[i % 4];
        // Two of every four neighbours are bright. Frame 0 lights bulbs 0, 1, 4, 5 and so on,
        // frame 1 lights 0, 3, 4, 7, so the pattern moves one bulb to the left per frame and
        // repeats after four. The frame must not be negative.
        const bool bright = (i + frame) % 4 < 2;
        if (bright) {
            loudness::DrawGlow(p, at, 14, QColor(colour.red(), colour.green(), colour.blue(), 170));
        }
        kit::DrawEllipse(p, QRectF(at.x() - 4.5, at.y() - 5, 9, 11),
                         bright ? kit::Shade(colour, 1.3) : kit::Shade(colour, 0.7), 1.5,
                         kit::kOutline);
    }
}

// The state is kDark or a lit frame number. Only the sky and the grass follow size; the castle,
// path and twinkles have fixed coordinates in a picture 600 high.
void DrawCastleScene(QPainter& p, const QSize& size, int state) {
    const bool lit = state != kDark;
    const QRectF all(0, 0, size.width(), size.height());
    loudness::DrawNightSky(p, all, 11, lit);
    // Crescent moon.
    QPainterPath disc;
    disc.addEllipse(QRectF(600, 50, 80, 80));
    QPainterPath shadow;
    shadow.addEllipse(QRectF(622, 46, 80, 80));
    // The disc cut away is as large as the moon but 22 further right and 4 higher, which leaves a
    // crescent open to the right.
    kit::DrawShape(p, disc.subtracted(shadow), QColor(255, 244, 190), 2.5, QColor(200, 180, 120));
    if (lit) {
        loudness::DrawGlow(p, QPointF(400, 320), 300, QColor(255, 200, 230, 120));
    }
    kit::DrawGrass(p, all, 430, 5, lit ? QColor(120, 190, 110) : QColor(60, 100, 90),
                   lit ? QColor(80, 150, 90) : QColor(40, 76, 76));
    // The path to the gate.
    QPainterPath path;
    path.moveTo(360, kGround);
    path.cubicTo(340, 520, 300, 560, 280, 600);
    path.lineTo(520, 600);
    path.cubicTo(500, 560, 460, 520, 440, kGround);
    path.closeSubpath();
    kit::DrawShape(p, path, lit ? QColor(236, 210, 170) : QColor(90, 90, 110), 2.5,
                   lit ? kit::Shade(kit::kEarth, 0.7) : QColor(40, 40, 60));
    DrawCastle(p, lit, lit ? state : 0);
    if (lit) {
        DrawGarland(p, state);
        for (const Twinkle& t : kTwinkles) {
            const qreal grow = loudness::Wave(t.phase + kit::FramePhase(state, kFrames));
            // The radius goes from half its listed value at grow 0 to 1.8 times at grow 1.
            // Twinkles come last so that nothing covers them.
            loudness::DrawTwinkle(p, t.at, t.radius * (0.5 + 1.3 * grow), t.colour);
        }
    }
}

}  // namespace

ORVENA_ASSETS(castle) {
    loudness::AddScene(registry, "JPG\\Games\\Castle\\Castle_background.bmp", DrawCastleScene,
                       kDark);
    // The loop variable is both the number in the picture's name and the state handed to the
    // drawing function.
    for (int frame = 0; frame < kFrames; ++frame) {
        loudness::AddScene(registry, loudness::Numbered("JPG\\Games\\Castle\\Castle_%d.bmp", frame),
                           DrawCastleScene, frame);
    }
}
