// The river of the boat exercise. The background is open water; the two
// coasts are laid over it so that the channel between them widens by 35 px
// per semitone of the tolerated deviation (the top coast is cut from its top,
// the bottom coast from its bottom, so only land is lost). A little sailing
// boat, the same boat run aground, and the dock at the right end, dark or lit.
// A wooden frame holds the scene around the coasts' place, so the river
// never shows beside the land.
#include <QPainterPath>

#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

const QSize kTopCoast{754, 274};
const QSize kBottomCoast{754, 252};
const QSize kBoat{165, 90};
const QSize kDock{95, 324};
const QColor kSand{240, 218, 160};
// One flat colour, so the water the coasts carry at their shore meets the
// river's wherever the coasts are cut.
const QColor kRiver{88, 170, 228};
// Where the coasts lie (design grid): the frame goes round it.
const QRectF kScene(22, 21, 754, 558);

void DrawFrame(QPainter& p, const QSize& s) {
    QPainterPath frame;
    frame.addRect(QRectF(0, 0, s.width(), s.height()));
    frame.addRect(kScene);
    p.fillPath(frame, kit::kWood);  // odd-even: the ring between the two
    p.save();
    p.setClipPath(frame);
    p.setPen(kit::Outline(1.5, kit::Shade(kit::kWood, 0.7)));
    // Grain along each side, and the mitred corners.
    for (qreal d = 6; d < 22; d += 7) {
        p.drawLine(QPointF(0, d), QPointF(s.width(), d));
        p.drawLine(QPointF(0, s.height() - d), QPointF(s.width(), s.height() - d));
        p.drawLine(QPointF(d, 0), QPointF(d, s.height()));
        p.drawLine(QPointF(s.width() - d, 0), QPointF(s.width() - d, s.height()));
    }
    p.restore();
    p.save();
    p.setBrush(Qt::NoBrush);
    // Outside the scene, where no coast covers it.
    p.setPen(kit::Outline(3.0, kit::kOutline));
    p.drawRect(kScene.adjusted(-1.5, -1.5, 1.5, 1.5));
    p.setPen(kit::Outline(2.0, kit::Shade(kit::kWood, 0.6)));
    p.drawRect(QRectF(1, 1, s.width() - 2, s.height() - 2));
    p.restore();
}

void DrawBackground(QPainter& p, const QSize& s) {
    p.fillRect(QRectF(0, 0, s.width(), s.height()), kRiver);
    p.save();
    p.setPen(kit::Outline(2.5, kit::Shade(kRiver, 1.3)));
    for (int row = 0; row < 14; ++row) {
        for (int col = 0; col < 9; ++col) {
            const qreal x = col * 96 + (row % 2) * 48;
            const qreal y = 14 + row * 42;
            p.drawArc(QRectF(x, y, 34, 12), 20 * 16, 140 * 16);
        }
    }
    p.restore();
    DrawFrame(p, s);
}

// Land seen from above the river: grass with trees and flowers, a sandy
// shore along the water edge at shoreY (the edge toward the channel).
void DrawCoast(QPainter& p, const QSize& s, bool top, bool light) {
    const qreal shore = top ? s.height() - 26 : 26;
    const QColor grass = light ? kit::Shade(kit::kGrassLight, 1.15) : kit::kGrassLight;
    p.fillRect(QRectF(0, 0, s.width(), s.height()), kRiver);  // the water at the shore
    QPainterPath land;
    if (top) {
        land.moveTo(0, 0);
        land.lineTo(0, shore);
        for (int x = 0; x <= s.width(); x += 58) land.quadTo(x + 29, shore + 12, x + 58, shore);
        land.lineTo(s.width(), 0);
    } else {
        land.moveTo(0, s.height());
        land.lineTo(0, shore);
        for (int x = 0; x <= s.width(); x += 58) land.quadTo(x + 29, shore - 12, x + 58, shore);
        land.lineTo(s.width(), s.height());
    }
    land.closeSubpath();
    // The sandy strip first, a little wider than the grass.
    p.save();
    p.translate(0, top ? 12 : -12);
    kit::DrawShape(p, land, light ? kit::Shade(kSand, 1.1) : kSand, 3.0, kit::Shade(kSand, 0.6));
    p.restore();
    kit::DrawShape(p, land, grass, 3.0, kit::Shade(kit::kGrassDark, 0.8));
    // Trees, flowers and reeds on the land, away from the cut side.
    const int trees = top ? 5 : 4;
    for (int i = 0; i < trees; ++i) {
        const qreal x = 60 + i * 150 + (top ? 0 : 70);
        const qreal base = top ? shore - 40 - (i % 2) * 50 : shore + 120 + (i % 2) * 50;
        kit::DrawTree(p, QPointF(x, base), 90 + (i % 3) * 15,
                      i % 2 ? kit::kGreen : kit::Shade(kit::kGreen, 0.9));
    }
    for (int i = 0; i < 7; ++i) {
        const qreal x = 30 + i * 105;
        const qreal y = top ? shore - 14 : shore + 40;
        kit::DrawFlower(p, QPointF(x, y), 22,
                        i % 3 == 0   ? kit::kPink
                        : i % 3 == 1 ? kit::kYellow
                                     : kit::kViolet);
    }
}

void DrawBoat(QPainter& p, const QSize&, bool aground) {
    const QColor hull = aground ? QColor(170, 150, 140) : kit::kRed;
    const QColor sail = aground ? QColor(220, 214, 200) : QColor(255, 252, 240);
    // Mast and sail.
    p.save();
    p.setPen(kit::Outline(4.0, kit::Shade(kit::kWood, 0.55)));
    p.drawLine(QPointF(78, 8), QPointF(78, 62));
    p.restore();
    QPainterPath cloth;
    cloth.moveTo(82, 8);
    cloth.quadTo(128, 30, 134, 58);
    cloth.lineTo(82, 58);
    cloth.closeSubpath();
    kit::DrawShape(p, cloth, sail, 2.5, kit::kOutline);
    QPainterPath jib;
    jib.moveTo(74, 14);
    jib.lineTo(74, 58);
    jib.lineTo(36, 58);
    jib.closeSubpath();
    kit::DrawShape(p, jib, aground ? sail : kit::kYellow, 2.5, kit::kOutline);
    kit::DrawShape(p, kit::StarPath(QPointF(78, 6), 6), kit::kYellow, 1.5, kit::kOutline);
    // Hull with a stripe and portholes.
    QPainterPath body;
    body.moveTo(6, 58);
    body.lineTo(159, 58);
    body.quadTo(150, 84, 128, 86);
    body.lineTo(34, 86);
    body.quadTo(14, 82, 6, 58);
    body.closeSubpath();
    kit::DrawShape(p, body, hull, 3.0, kit::kOutline);
    p.save();
    p.setPen(kit::Outline(4.0, aground ? QColor(200, 190, 180) : Qt::white));
    p.drawLine(QPointF(16, 66), QPointF(150, 66));
    p.restore();
    for (int i = 0; i < 3; ++i) {
        kit::DrawEllipse(p, QRectF(50 + i * 26, 70, 11, 11),
                         aground ? QColor(190, 190, 190) : QColor(180, 225, 250), 2.0,
                         kit::kOutline);
    }
    if (aground) {
        // Stuck in the sand up to the portholes; inside the hull's outline,
        // because both pictures share one mask.
        QPainterPath heap;
        heap.moveTo(6, 90);
        heap.quadTo(82, 64, 159, 90);
        heap.closeSubpath();
        p.save();
        p.setClipPath(body);
        kit::DrawShape(p, heap, kSand, 2.0, kit::Shade(kSand, 0.6));
        p.restore();
        kit::DrawShape(p, body, Qt::NoBrush, 3.0, kit::kOutline);
    }
}

void DrawDock(QPainter& p, const QSize& s, bool lit) {
    const QColor plank = kit::kWood;
    // Posts in the water under the boardwalk at the channel's level.
    for (const qreal x : {14.0, 70.0}) {
        kit::DrawRoundedBox(p, QRectF(x, 250, 12, s.height() - 254), 4, kit::Shade(plank, 0.8), 2.5,
                            kit::kOutline);
    }
    kit::DrawRoundedBox(p, QRectF(4, 262, 88, 30), 4, plank, 2.5, kit::kOutline);
    p.save();
    p.setPen(kit::Outline(1.5, kit::Shade(plank, 0.55)));
    for (qreal x = 20; x < 92; x += 16) p.drawLine(QPointF(x, 264), QPointF(x, 290));
    p.restore();
    // The lamp post with its lamp and a flag.
    kit::DrawRoundedBox(p, QRectF(42, 150, 8, 114), 3, QColor(90, 90, 110), 2.0, kit::kOutline);
    if (lit) {
        QRadialGradient glow(QPointF(46, 146), 40);
        glow.setColorAt(0.0, QColor(255, 250, 200));
        glow.setColorAt(1.0, QColor(255, 230, 120, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(46, 146), 40, 40);
    }
    kit::DrawEllipse(p, QRectF(32, 130, 28, 28), lit ? kit::kYellow : QColor(120, 120, 140), 2.5,
                     kit::kOutline);
    QPainterPath flag;
    flag.moveTo(50, 164);
    flag.lineTo(86, 174);
    flag.lineTo(50, 186);
    flag.closeSubpath();
    kit::DrawShape(p, flag, lit ? kit::kRed : QColor(150, 120, 120), 2.0, kit::kOutline);
    if (lit) {
        for (const QPointF& at : {QPointF(16, 200), QPointF(80, 120), QPointF(20, 130)})
            kit::DrawShape(p, kit::StarPath(at, 9), kit::kYellow, 1.5, kit::kOrange);
    }
}

}  // namespace

ORVENA_ASSETS(boat) {
    registry.AddPicture("JPG\\Games\\Boat\\Boat_background.bmp", {800, 600}, DrawBackground);
    for (const bool light : {false, true}) {
        const std::string shade = light ? "Light" : "Dark";
        registry.AddPicture("forms\\TBoatGameForm\\ImgTopCoast" + shade + ".bmp", kTopCoast,
                            [light](QPainter& p, const QSize& s) { DrawCoast(p, s, true, light); });
        registry.AddPicture(
            "forms\\TBoatGameForm\\ImgBottomCoast" + shade + ".bmp", kBottomCoast,
            [light](QPainter& p, const QSize& s) { DrawCoast(p, s, false, light); });
    }
    registry.AddSprite("forms\\TBoatGameForm\\ImgBoat.bmp", "forms\\TBoatGameForm\\ImgBoatMask.bmp",
                       kBoat, [](QPainter& p, const QSize& s) { DrawBoat(p, s, false); });
    registry.AddPicture("forms\\TBoatGameForm\\ImgBoatError.bmp", kBoat,
                        [](QPainter& p, const QSize& s) { DrawBoat(p, s, true); });
    registry.AddSprite("forms\\TBoatGameForm\\ImgDockDark.bmp",
                       "forms\\TBoatGameForm\\ImgDockDarkMask.bmp", kDock,
                       [](QPainter& p, const QSize& s) { DrawDock(p, s, false); });
    registry.AddSprite("forms\\TBoatGameForm\\ImgDockLight.bmp",
                       "forms\\TBoatGameForm\\ImgDockLightMask.bmp", kDock,
                       [](QPainter& p, const QSize& s) { DrawDock(p, s, true); });
}
