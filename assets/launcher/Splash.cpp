// The launcher's splash picture: the program's name over a sunny meadow where a
// windmill turns and a bird sings. The three switches are shown on the splash
// too, so they get the menu's board at the lower left; the bottom edge stays
// calm for the version (90,565) and the year (740,570).
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"
#include "launcher/LauncherBoards.h"

namespace {

// base is the middle of the tower's foot and the parts are placed as fractions of height, measured
// upwards by subtracting from y. With base y 520 and height 180 the tower is 61.2 wide at the foot
// and its hub lies at y 376.
void DrawWindmill(QPainter& p, const QPointF& base, qreal height) {
    const qreal w = height * 0.34;
    QPainterPath tower;
    tower.moveTo(base.x() - w / 2, base.y());
    tower.lineTo(base.x() - w * 0.3, base.y() - height * 0.78);
    tower.lineTo(base.x() + w * 0.3, base.y() - height * 0.78);
    tower.lineTo(base.x() + w / 2, base.y());
    tower.closeSubpath();
    kit::DrawShape(p, tower, kit::kCream, 3.0, kit::kOutline);
    QPainterPath roof;
    // The eaves start slightly below the tower's top (0.76 against 0.78 of the height) and are
    // wider than it, so the roof hides the top edge.
    roof.moveTo(base.x() - w * 0.42, base.y() - height * 0.76);
    roof.lineTo(base.x(), base.y() - height * 0.98);
    roof.lineTo(base.x() + w * 0.42, base.y() - height * 0.76);
    roof.closeSubpath();
    kit::DrawShape(p, roof, kit::kRed, 3.0, kit::kOutline);
    kit::DrawRoundedBox(
        p, QRectF(base.x() - w * 0.12, base.y() - height * 0.22, w * 0.24, height * 0.22), w * 0.1,
        kit::kWood, 2.5, kit::kOutline);
    const QPointF hub(base.x(), base.y() - height * 0.8);
    // Each pass saves and restores the painter, so the turns do not add up: the blades stand at
    // 20, 110, 200 and 290 degrees. A blade is drawn along the x axis with the hub as origin.
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(hub);
        p.rotate(20 + 90 * i);
        QPainterPath blade;
        blade.addRect(QRectF(height * 0.06, -height * 0.07, height * 0.5, height * 0.14));
        kit::DrawShape(p, blade, QColor(255, 255, 255, 230), 2.5, kit::kOutline);
        p.setPen(kit::Outline(2.5, kit::kOutline));
        p.drawLine(QPointF(0, 0), QPointF(height * 0.56, 0));
        p.restore();
    }
    // Drawn last to cover the point where the four spokes meet.
    kit::DrawEllipse(p, QRectF(hub.x() - 8, hub.y() - 8, 16, 16), kit::kYellow, 2.5);
}

// centre is the middle of the body, not of the body and string together. The body reaches 1.18 r
// down and the string runs from 1.2 r to 2.8 r, so a balloon of r 34 at y 250 ends at about y 345.
void DrawBalloon(QPainter& p, const QPointF& centre, qreal r, const QColor& colour) {
    p.save();
    p.setPen(kit::Outline(2.0, kit::kOutline));
    QPainterPath string;
    string.moveTo(centre + QPointF(0, r * 1.2));
    string.cubicTo(centre + QPointF(-r * 0.4, r * 1.8), centre + QPointF(r * 0.4, r * 2.2),
                   centre + QPointF(0, r * 2.8));
    p.drawPath(string);
    p.restore();
    // The bright point sits up and to the left of the middle, which makes the body look round.
    QRadialGradient gradient(centre - QPointF(r * 0.35, r * 0.4), r * 1.5);
    gradient.setColorAt(0.0, kit::Shade(colour, 1.5));
    gradient.setColorAt(1.0, colour);
    QPainterPath body;
    body.addEllipse(centre, r, r * 1.18);
    kit::DrawShape(p, body, gradient, 2.5, kit::Shade(colour, 0.45));
}

void DrawTitle(QPainter& p, const QRectF& rect) {
    // Each letter its own colour, on a soft white halo.
    const QString title = QStringLiteral("Орвена-7");
    // One colour for each of the title's eight characters; a longer title would start again from
    // the first through the modulo below.
    const QColor colours[] = {kit::kRed,  kit::kOrange, kit::kYellow, kit::kGreen,
                              kit::kBlue, kit::kViolet, kit::kPink,   kit::kRed};
    const QFont font = kit::Font(96, true);
    const QFontMetricsF metrics(font);
    qreal x = rect.center().x() - metrics.horizontalAdvance(title) / 2.0;
    // Centres the band from ascent to descent, not the baseline itself. With ascent 90 and descent
    // 22 the baseline goes 34 below the centre, leaving 56 above and 56 below.
    const qreal baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2.0;
    for (int i = 0; i < title.size(); ++i) {
        const QString letter = title.mid(i, 1);
        QPainterPath path;
        const qreal bob = (i % 2 == 0) ? -4.0 : 4.0;
        path.addText(QPointF(x, baseline + bob), font, letter);
        p.save();
        // A stroke lies half outside the letter's outline, so the halo shows 7 pixels out and the
        // edge 2.5. The order of halo, edge, fill matters: each step covers the inner part of the
        // one before.
        QPen halo(Qt::white, 14.0);
        halo.setJoinStyle(Qt::RoundJoin);
        p.strokePath(path, halo);
        QPen edge(kit::kOutline, 5.0);
        edge.setJoinStyle(Qt::RoundJoin);
        p.strokePath(path, edge);
        p.fillPath(path, colours[i % 8]);
        p.restore();
        // Moves on by the letter's own advance; the bob changes only the height.
        x += metrics.horizontalAdvance(letter);
    }
}

// Paints from back to front, so the order of the calls decides what hides what: the grass goes
// over the sky, the windmill and tree over the grass, and the title over everything.
void DrawSplash(QPainter& p, const QSize& size) {
    const QRectF all(0, 0, size.width(), size.height());
    kit::DrawSky(p, all);
    kit::DrawRainbow(p, QPointF(400, 560), 360, 18);
    kit::DrawSun(p, QPointF(690, 100), 56);
    kit::DrawCloud(p, QPointF(130, 90), 170);
    kit::DrawCloud(p, QPointF(470, 60), 120);
    DrawBalloon(p, QPointF(95, 250), 34, kit::kRed);
    DrawBalloon(p, QPointF(150, 290), 28, kit::kYellow);
    DrawBalloon(p, QPointF(60, 320), 26, kit::kBlue);
    kit::DrawGrass(p, all, 400, 3);
    DrawWindmill(p, QPointF(690, 520), 180);
    kit::DrawTree(p, QPointF(405, 520), 140);
    kit::DrawSongbird(p, QPointF(505, 478), 72, kit::kBlue);
    kit::DrawNote(p, QPointF(565, 420), 32, kit::kViolet, 10);
    kit::DrawNote(p, QPointF(600, 382), 26, kit::kRed, -8);
    const QColor petals[] = {kit::kPink, kit::kYellow, kit::kViolet, kit::kRed, kit::kOrange};
    for (int i = 0; i < 5; ++i) {
        kit::DrawFlower(p, QPointF(372 + i * 46, 590 - (i % 2) * 10), 38, petals[i]);
    }
    // The board must come before the strips. It spans y 422 to 558, and the lowest strip ends at
    // 555, just inside it.
    launcher::DrawBoard(p, QRectF(40, 422, 294, 136));
    launcher::DrawSwitchStrips(p);
    // DrawTitle uses only the centre of this rectangle, here y 215, and does not shrink the text
    // to fit.
    DrawTitle(p, QRectF(0, 150, size.width(), 130));
}

}  // namespace

ORVENA_ASSETS(splash) {
    registry.AddPicture("forms\\TForm1\\ImageBackground.bmp", {800, 600}, DrawSplash);
}
