// A lighthouse on a rocky island at night. Its pictures: the lamp dark, the
// lamp lit, the lamp lit with its beams showing a little boat the way, and the
// voice mode's dark picture where the boat already waits in the dark.
#include <QPainterPath>
#include <cmath>

#include "exhalation/Pieces.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Paints one night scene in four states and registers a picture for each. DrawLighthouseScene
// turns the look into two questions, whether the lamp is on and whether the boat is there, and
// paints from back to front: sky, sea, light, island, tower, boat. The helpers share the lamp, sea
// and boat positions below, so the beams start at the lantern and the sky ends where the sea
// begins. The picture table at the end pairs each file with its look.
enum Look { kDark, kLampLit, kBeams, kBoatWaiting };

// The tower's x positions, the lantern, the glow and the beams are measured from this point. A new
// y moves the lantern and roof but not the tower's top, which is fixed at 166, and the island has
// coordinates of its own that do not follow.
const QPointF kLamp{196, 128};
constexpr qreal kSeaY = 350;
constexpr qreal kTowerBase = 400;
// DrawBoat places everything relative to this point. The shine on the water in DrawLighthouseScene
// has its own position and must be moved along with it.
const QPointF kBoat{600, 404};

void DrawSky(QPainter& p, bool lit) {
    const QRectF sky(0, 0, exhalation::kScreen.width(), kSeaY);
    kit::FillVerticalGradient(p, sky, QColor(22, 30, 82), QColor(70, 80, 150));
    exhalation::DrawDots(p, sky, 29, 70, 1.3, QColor(255, 255, 240));
    for (const QPointF& s : {QPointF(420, 60), QPointF(560, 160), QPointF(330, 200),
                             QPointF(740, 250), QPointF(60, 40)}) {
        kit::DrawSparkle(p, s, 7, QColor(255, 250, 210));
    }
    // A sleepy moon, smiling when the light is on.
    // Left of the top-right corner, which the run-time panel and the key images take.
    const QPointF moon(585, 95);
    kit::DrawEllipse(p, QRectF(moon.x() - 44, moon.y() - 44, 88, 88), QColor(255, 240, 180), 2.5,
                     QColor(170, 140, 80));
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(kit::Outline(2.5, QColor(150, 110, 60)));
    for (qreal side : {-15.0, 15.0}) {
        if (lit) {
            p.drawEllipse(QRectF(moon.x() + side - 4, moon.y() - 12, 8, 9));
        } else {
            // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. 200 to
            // 340 degrees is the bottom of the ellipse, which reads as a closed eyelid.
            p.drawArc(QRectF(moon.x() + side - 7, moon.y() - 14, 14, 10), 200 * 16, 140 * 16);
        }
    }
    // The mouth is the same in both states; the eyes alone tell whether the light is on.
    p.drawArc(QRectF(moon.x() - 14, moon.y() - 2, 28, 22), 200 * 16, 140 * 16);
    p.restore();
    kit::DrawEllipse(p, QRectF(moon.x() - 32, moon.y() + 4, 12, 8), QColor(255, 170, 150, 150), 0);
    kit::DrawEllipse(p, QRectF(moon.x() + 20, moon.y() + 4, 12, 8), QColor(255, 170, 150, 150), 0);
}

void DrawBeams(QPainter& p) {
    // Two wedges of light, the long one over the sea towards the boat.
    const auto wedge = [&](qreal reach, qreal top, qreal bottom, qreal alpha) {
        QPainterPath beam;
        beam.moveTo(kLamp + QPointF(0, -8));
        beam.lineTo(kLamp + QPointF(reach, top));
        beam.lineTo(kLamp + QPointF(reach, bottom));
        beam.lineTo(kLamp + QPointF(0, 8));
        beam.closeSubpath();
        QLinearGradient light(kLamp, kLamp + QPointF(reach, 0));
        light.setColorAt(0.0, QColor(255, 246, 170, alpha));
        light.setColorAt(1.0, QColor(255, 246, 170, 0));
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawPath(beam);
        p.restore();
    };
    wedge(700, 50, 320, 210);
    // 200 px to the left ends at x -4, just past the picture's edge.
    wedge(-200, -40, 60, 150);
}

void DrawIsland(QPainter& p) {
    QPainterPath rocks;
    // The ellipses overlap, and the default odd-even rule would leave holes where two of them
    // cross. simplified() below then merges them, so the outline runs round the whole island and
    // not through it.
    rocks.setFillRule(Qt::WindingFill);
    rocks.addEllipse(QRectF(30, 360, 160, 110));
    rocks.addEllipse(QRectF(130, 370, 190, 90));
    rocks.addEllipse(QRectF(80, 330, 200, 90));
    rocks.addEllipse(QRectF(250, 410, 110, 60));
    // The gradient spans the rocks exactly, from the highest ellipse top at 330 to the lowest
    // bottom at 470.
    QLinearGradient stone(0, 330, 0, 470);
    stone.setColorAt(0.0, QColor(170, 150, 150));
    stone.setColorAt(1.0, QColor(110, 94, 110));
    kit::DrawShape(p, rocks.simplified(), stone, 3.0);
    kit::DrawEllipse(p, QRectF(120, 360, 40, 14), QColor(200, 184, 180), 0);
    kit::DrawEllipse(p, QRectF(250, 420, 30, 10), QColor(200, 184, 180), 0);
    // Grass on top of the rocks.
    QPainterPath grass;
    grass.moveTo(100, 352);
    // Both curves share their ends. A quadratic curve gets halfway to its control point, so the
    // grass runs from y 337 at the crest to 358 below.
    grass.quadTo(180, 322, 262, 352);
    grass.quadTo(180, 364, 100, 352);
    kit::DrawShape(p, grass, kit::kGreen, 2.5, kit::Shade(kit::kGrassDark, 0.6));
}

void DrawTower(QPainter& p, bool lampOn) {
    const qreal top = 166;
    QPainterPath tower;
    tower.moveTo(kLamp.x() - 48, kTowerBase);
    tower.lineTo(kLamp.x() - 30, top);
    tower.lineTo(kLamp.x() + 30, top);
    tower.lineTo(kLamp.x() + 48, kTowerBase);
    tower.closeSubpath();
    kit::DrawShape(p, tower, QColor(250, 248, 240), 3.0);
    p.save();
    // The stripes are plain rectangles, wider than the tower's 96 px base; the clip gives them its
    // slanting sides.
    p.setClipPath(tower);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::kRed);
    // Bands start at 196, 264 and 332; the next would start at 400, which is the base and ends the
    // loop. The window at 232 to 252 sits in the pale gap between the first two.
    for (qreal y = top + 30; y < kTowerBase; y += 68) {
        p.drawRect(QRectF(kLamp.x() - 60, y, 120, 32));
    }
    // The clip has to go before the outline is drawn again, or its outer half and the wider
    // gallery would be cut off.
    p.restore();
    // The stripes covered the inner half of the first outline, so it is drawn once more without a
    // fill.
    kit::DrawShape(p, tower, Qt::NoBrush, 3.0);
    // Door and a little window.
    kit::DrawRoundedBox(p, QRectF(kLamp.x() - 13, kTowerBase - 42, 26, 42), 10, kit::kWood, 2.5);
    kit::DrawRoundedBox(p, QRectF(kLamp.x() - 8, 232, 16, 20), 7,
                        lampOn ? kit::kYellow : QColor(60, 70, 120), 2.2);
    // Gallery, lantern room and roof.
    kit::DrawRoundedBox(p, QRectF(kLamp.x() - 46, top - 10, 92, 12), 3, QColor(70, 70, 100), 2.5);
    const QRectF glass(kLamp.x() - 26, kLamp.y() - 26, 52, 42);
    if (lampOn) {
        // Drawn before the pane, so the halo surrounds the lantern and does not wash over the
        // glass and its bar.
        exhalation::DrawGlow(p, kLamp, 90, QColor(255, 240, 150, 210));
    }
    QLinearGradient pane(glass.topLeft(), glass.bottomLeft());
    pane.setColorAt(0.0, lampOn ? QColor(255, 255, 220) : QColor(80, 96, 150));
    pane.setColorAt(1.0, lampOn ? kit::kYellow : QColor(50, 60, 110));
    kit::DrawRoundedBox(p, glass, 4, pane, 3.0);
    p.save();
    p.setPen(kit::Outline(2.5, kit::kOutline));
    p.drawLine(QPointF(kLamp.x(), glass.top()), QPointF(kLamp.x(), glass.bottom()));
    p.restore();
    if (lampOn) {
        // Comes after the bar, so the bright lamp hides the middle of it.
        kit::DrawEllipse(p, QRectF(kLamp.x() - 10, kLamp.y() - 12, 20, 20), Qt::white, 0);
    }
    QPainterPath roof;
    // The eaves reach 2 px below the top of the glass and cover its upper edge, so the roof must
    // follow the pane.
    roof.moveTo(kLamp.x() - 36, glass.top() + 2);
    roof.quadTo(kLamp.x() - 30, glass.top() - 34, kLamp.x(), glass.top() - 38);
    roof.quadTo(kLamp.x() + 30, glass.top() - 34, kLamp.x() + 36, glass.top() + 2);
    roof.closeSubpath();
    kit::DrawShape(p, roof, kit::kRed, 3.0);
    kit::DrawEllipse(p, QRectF(kLamp.x() - 6, glass.top() - 48, 12, 12), kit::kYellow, 2.2);
}

void DrawBoat(QPainter& p, bool lit) {
    // Colours of the night when dark; bright in the beam.
    const auto tone = [lit](const QColor& colour) {
        // Greys have no hue and Qt reports -1 for them, so they get a fixed blue; the formula
        // would give them 0.15, a warm tone. Other hues are squeezed into 0.45 to 0.75, so red at
        // 0 becomes a blue-green, and brightness drops to 45 percent.
        return lit ? colour
                   : QColor::fromHsvF(colour.hsvHueF() < 0 ? 0.66 : colour.hsvHueF() * 0.3 + 0.45,
                                      0.35, colour.valueF() * 0.45);
    };
    const QColor outline = lit ? kit::kOutline : QColor(20, 24, 50);
    QPainterPath sail;
    sail.moveTo(kBoat + QPointF(4, -10));
    sail.lineTo(kBoat + QPointF(4, -110));
    sail.lineTo(kBoat + QPointF(66, -16));
    sail.closeSubpath();
    kit::DrawShape(p, sail, tone(QColor(255, 252, 240)), 2.5, outline);
    QPainterPath jib;
    jib.moveTo(kBoat + QPointF(-4, -14));
    jib.lineTo(kBoat + QPointF(-4, -92));
    jib.lineTo(kBoat + QPointF(-48, -18));
    jib.closeSubpath();
    kit::DrawShape(p, jib, tone(kit::kYellow), 2.5, outline);
    p.save();
    p.setPen(kit::Outline(3.5, outline));
    // The mast stands in the 8 px gap between the two sails. Its foot at -6 lies below the deck
    // line at -10, and the hull, painted next, hides it.
    p.drawLine(kBoat + QPointF(0, -6), kBoat + QPointF(0, -118));
    p.restore();
    QPainterPath hull;
    hull.moveTo(kBoat + QPointF(-80, -10));
    hull.lineTo(kBoat + QPointF(84, -10));
    hull.quadTo(kBoat + QPointF(70, 22), kBoat + QPointF(40, 24));
    hull.lineTo(kBoat + QPointF(-48, 24));
    hull.quadTo(kBoat + QPointF(-70, 18), kBoat + QPointF(-80, -10));
    kit::DrawShape(p, hull, tone(kit::kRed), 3.0, outline);
    for (int i = 0; i < 3; ++i) {
        kit::DrawEllipse(p, QRectF(kBoat.x() - 40 + i * 30, kBoat.y() - 2, 12, 12),
                         tone(QColor(140, 210, 250)), 2.0, outline);
    }
    kit::DrawRoundedBox(p, QRectF(kBoat.x() + 1, kBoat.y() - 124, 22, 12), 2, tone(kit::kBlue), 1.8,
                        outline);  // the little flag
}

// The look arrives as an int and is compared with the Look values.
void DrawLighthouseScene(QPainter& p, int look) {
    const bool lampOn = look == kLampLit || look == kBeams;
    const bool boat = look == kBeams || look == kBoatWaiting;
    DrawSky(p, lampOn);
    kit::DrawSea(p, QRectF(0, 0, exhalation::kScreen.width(), exhalation::kScreen.height()), kSeaY,
                 0.2, QColor(40, 70, 140));
    // The light goes over the sea but under the island and tower, so the tower covers the place
    // where the beams begin.
    if (look == kBeams) {
        DrawBeams(p);
        // The beam's shine on the water.
        exhalation::DrawGlow(p, QPointF(590, 420), 150, QColor(255, 240, 160, 90));
    }
    DrawIsland(p);
    DrawTower(p, lampOn);
    if (boat) {
        // Bright only in the beams; in the waiting picture the same boat takes the night colours.
        DrawBoat(p, look == kBeams);
    }
}

}  // namespace

ORVENA_ASSETS(lighthouse) {
    // The number in a file name is not the Look value: Lighthouse_0 is kLampLit, which is 1. Each
    // row therefore names its look, and reordering the enum leaves the pictures as they are.
    const struct {
        const char* path;
        Look look;
    } pictures[] = {{"JPG\\Games\\Lighthouse\\Lighthouse_background.bmp", kDark},
                    {"JPG\\Games\\Lighthouse\\Lighthouse_0.bmp", kLampLit},
                    {"JPG\\Games\\Lighthouse\\Lighthouse_1.bmp", kBeams},
                    {"JPG\\Games\\Lighthouse\\Lighthouse_background_3.bmp", kBoatWaiting}};
    for (const auto& picture : pictures) {
        exhalation::AddScene(registry, picture.path, DrawLighthouseScene, picture.look);
    }
}
