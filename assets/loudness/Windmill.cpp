// The windmill on a sunny hill. Its four sails carry two colours, so the picture
// repeats after half a turn: the eight frames step 22.5 degrees through that half
// turn and the mill turns smoothly at one frame per tick.
#include <QPainterPath>
#include <cmath>

#include "SceneParts.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

// Sets both the step of the turn and how many pictures are registered, so the loop stays closed if
// it is changed.
constexpr int kFrames = 8;
// The sails turn about this point, and the tower, roof and door take their x from it. The tower's
// foot and the windows have fixed heights.
const QPointF kHub{420, 226};
constexpr qreal kSailLength = 172;

// Draws the sail along the x axis with the hub at the origin and lets the painter turn it. The
// angle is in degrees and grows clockwise.
void DrawSail(QPainter& p, qreal angle, bool striped) {
    p.save();
    p.translate(kHub);
    p.rotate(angle);
    const QColor edge = kit::kOutline;
    // The spar, then the cloth on a lattice beside it.
    const QRectF cloth(30, 6, kSailLength - 36, 40);
    kit::DrawRoundedBox(p, cloth, 4,
                        striped ? QColor(255, 250, 238) : kit::Shade(kit::kYellow, 1.2), 2.5, edge);
    if (striped) {
        p.save();
        // The stripes are as tall as the cloth, so the clip keeps them off its outline and rounded
        // corners.
        p.setClipRect(cloth.adjusted(1.5, 1.5, -1.5, -1.5));
        p.setPen(Qt::NoPen);
        p.setBrush(kit::kRed);
        // For a cloth from x 30 to 166 this gives stripes at 42, 74, 106 and 138.
        for (qreal x = cloth.left() + 12; x < cloth.right(); x += 32) {
            p.drawRect(QRectF(x, cloth.top(), 16, cloth.height()));
        }
        p.restore();
        // The outline is drawn once more, this time without a fill so that the stripes stay
        // visible.
        kit::DrawRoundedBox(p, cloth, 4, Qt::NoBrush, 2.5, edge);
    }
    p.setPen(kit::Outline(1.6, kit::Shade(kit::kWood, 0.45)));
    for (qreal x = cloth.left() + 27; x < cloth.right() - 4; x += 27) {
        p.drawLine(QPointF(x, cloth.top()), QPointF(x, cloth.bottom()));
    }
    p.drawLine(QPointF(cloth.left(), cloth.center().y()),
               QPointF(cloth.right(), cloth.center().y()));
    // The spar comes last and reaches from the hub to the full sail length, over the ends of the
    // lattice.
    kit::DrawRoundedBox(p, QRectF(0, -5, kSailLength, 10), 4, kit::kWood, 2.5, edge);
    p.restore();
}

void DrawTower(QPainter& p) {
    const qreal base = 468;
    QPainterPath tower;
    tower.moveTo(kHub.x() - 78, base);
    // The wall narrows from 156 at the foot to 96 at the top. Its upper edge, y 230, lies behind
    // the roof, which comes down to y 238.
    tower.lineTo(kHub.x() - 48, kHub.y() + 4);
    tower.lineTo(kHub.x() + 48, kHub.y() + 4);
    tower.lineTo(kHub.x() + 78, base);
    tower.closeSubpath();
    QLinearGradient wall(kHub.x() - 78, 0, kHub.x() + 78, 0);
    wall.setColorAt(0.0, kit::Shade(kit::kCream, 0.92));
    wall.setColorAt(0.6, kit::kCream);
    wall.setColorAt(1.0, kit::Shade(kit::kCream, 0.8));
    kit::DrawShape(p, tower, wall, 3.0, kit::kOutline);
    // A few stones on the wall.
    p.save();
    p.setClipPath(tower);
    p.setPen(kit::Outline(2.0, kit::Shade(kit::kCream, 0.7)));
    // Here x is measured from the hub but y is a height in the picture. The tower is the clip, so
    // a stone placed too far out is cut at the slanting wall.
    for (const QPointF& stone : {QPointF(-40, 300), QPointF(30, 330), QPointF(-20, 390),
                                 QPointF(45, 420), QPointF(-55, 440)}) {
        p.drawRoundedRect(QRectF(kHub.x() + stone.x(), stone.y(), 22, 11), 4, 4);
    }
    p.restore();
    // Cap roof.
    QPainterPath roof;
    roof.moveTo(kHub.x() - 64, kHub.y() + 12);
    roof.quadTo(kHub.x() - 50, kHub.y() - 70, kHub.x(), kHub.y() - 78);
    roof.quadTo(kHub.x() + 50, kHub.y() - 70, kHub.x() + 64, kHub.y() + 12);
    roof.closeSubpath();
    QLinearGradient tiles(0, kHub.y() - 78, 0, kHub.y() + 12);
    tiles.setColorAt(0.0, kit::Shade(kit::kRed, 1.2));
    tiles.setColorAt(1.0, kit::Shade(kit::kRed, 0.85));
    kit::DrawShape(p, roof, tiles, 3.0, kit::kOutline);
    // Door and windows.
    QPainterPath door;
    door.moveTo(kHub.x() - 22, base);
    door.lineTo(kHub.x() - 22, base - 46);
    // The arc starts at the left side of its circle and the negative sweep takes it over the top
    // to the right. The circle's centre is at base - 46, where the straight side ends, so the line
    // joins the arc smoothly.
    door.arcTo(QRectF(kHub.x() - 22, base - 68, 44, 44), 180, -180);
    door.lineTo(kHub.x() + 22, base);
    door.closeSubpath();
    kit::DrawShape(p, door, kit::kWood, 2.5, kit::kOutline);
    kit::DrawEllipse(p, QRectF(kHub.x() + 10, base - 30, 6, 6), kit::kYellow, 1.5);
    for (const QPointF& w : {QPointF(kHub.x() - 12, 300), QPointF(kHub.x() - 12, 360)}) {
        kit::DrawRoundedBox(p, QRectF(w.x(), w.y(), 24, 30), 10, QColor(120, 190, 240), 2.5,
                            kit::kOutline);
        p.setPen(kit::Outline(2.0, kit::kOutline));
        p.drawLine(QPointF(w.x() + 12, w.y() + 2), QPointF(w.x() + 12, w.y() + 28));
    }
}

// The tower goes over the path and trees, then the sails over the tower, then the hub over the
// sails. Only the sails depend on the frame.
void DrawWindmillScene(QPainter& p, const QSize& size, int frame) {
    const QRectF all(0, 0, size.width(), size.height());
    kit::DrawSky(p, all);
    kit::DrawSun(p, QPointF(100, 92), 46);
    kit::DrawCloud(p, QPointF(650, 90), 170);
    kit::DrawCloud(p, QPointF(250, 170), 110);
    kit::DrawGrass(p, all, 400, 7);
    // A path winding down from the door.
    QPainterPath path;
    // The upper end is as wide as the door, from x 398 to 442, and meets it at the tower's foot, y
    // 468.
    path.moveTo(kHub.x() - 22, 468);
    path.cubicTo(380, 510, 300, 540, 250, 600);
    path.lineTo(390, 600);
    path.cubicTo(420, 540, 450, 505, kHub.x() + 22, 468);
    path.closeSubpath();
    kit::DrawShape(p, path, kit::Shade(kit::kEarth, 1.35), 2.5, kit::Shade(kit::kEarth, 0.7));
    kit::DrawTree(p, QPointF(640, 470), 150);
    kit::DrawTree(p, QPointF(720, 500), 110, kit::Shade(kit::kGreen, 0.9));
    kit::DrawTree(p, QPointF(150, 480), 120);
    for (const QPointF& f : {QPointF(60, 540), QPointF(210, 520), QPointF(520, 530),
                             QPointF(570, 560), QPointF(110, 580)}) {
        kit::DrawFlower(p, f, 38, f.x() > 300 ? kit::kPink : kit::kViolet);
    }
    DrawTower(p);
    // Half a turn is enough only because opposite sails look alike: 0 and 2 are striped, 1 and 3
    // plain. Four different sails would need 360 here, or the picture would jump when the loop
    // restarts.
    const qreal turn = 180.0 * kit::FramePhase(frame, kFrames);
    for (int sail = 0; sail < 4; ++sail) {
        // The offset of -30 sets the resting pose, with sails at -30, 60, 150 and 240 degrees
        // instead of an upright cross.
        DrawSail(p, -30.0 + turn + 90.0 * sail, sail % 2 == 0);
    }
    // The yellow disc is 26 wide and covers the place where the 10 wide spars meet.
    kit::DrawEllipse(p, QRectF(kHub.x() - 13, kHub.y() - 13, 26, 26), kit::kYellow, 3.0);
    kit::DrawEllipse(p, QRectF(kHub.x() - 4, kHub.y() - 4, 8, 8), kit::kOutline, 0);
}

}  // namespace

ORVENA_ASSETS(windmill) {
    // The mill stands as in its first frame until the learner blows.
    loudness::AddScene(registry, "JPG\\Games\\Windmill\\Windmill_background.bmp", DrawWindmillScene,
                       0);
    for (int frame = 0; frame < kFrames; ++frame) {
        // Frame 0 is drawn with the same state as the background, so the first picture of the loop
        // matches the resting mill.
        loudness::AddScene(registry,
                           loudness::Numbered("JPG\\Games\\Windmill\\Windmill_%d.bmp", frame),
                           DrawWindmillScene, frame);
    }
}
