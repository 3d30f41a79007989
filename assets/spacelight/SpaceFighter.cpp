// The space shooter: a friendly cannon on a little planet at the left fires
// bolts along one lane at a rocket that flies up and down on the right. The
// explosion's pictures are cut out of the scene where they are shown; the last
// one shown is the clean sky, which stays on screen once the ship starts again.
#include <QFontMetricsF>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "exhalation/Pieces.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"

namespace {

const QSize kShipSize{129, 51};
const QSize kShotSize{64, 18};
const QSize kCountersSize{280, 59};
const QPoint kCountersPlace{40, 420};
const QSize kTextSize{60, 40};
const QRect kBoomPlace{362, 0, 438, 473};
// Where a hit happens: the shot lane meets the ship's column.
const QPointF kBlast{665, 268};
constexpr qreal kLaneY = 265;
constexpr qreal kMuzzleX = 290;
// Number windows of the counter panel, where the exercise writes the digits
// (its text picture goes to design 60,430 and 220,430; the panel sits at 40,420).
// Its 40-pixel digits stand between y 17 and 42 of the panel, so the windows
// hug them and leave the panel's foot to captions in capitals 11.6 pixels
// high: 14 pixels and more from 1024x768 on.
const QRectF kShotsWindow{14, 13, 72, 32};
const QRectF kHitsWindow{174, 13, 72, 32};
constexpr qreal kCaptionCapTop = 46.8;
constexpr qreal kCaptionCapHeight = 11.6;

enum Blast { kNoBlast, kFlash, kFireball, kSmoke };

void DrawSpace(QPainter& p) {
    const QRectF all(0, 0, exhalation::kScreen.width(), exhalation::kScreen.height());
    kit::FillVerticalGradient(p, all, QColor(20, 18, 62), QColor(70, 40, 110));
    exhalation::DrawDots(p, all, 17, 110, 1.2, QColor(255, 255, 240));
    for (const QPointF& s :
         {QPointF(330, 60), QPointF(520, 130), QPointF(760, 40), QPointF(450, 420), QPointF(90, 90),
          QPointF(770, 520), QPointF(520, 520)}) {
        kit::DrawSparkle(p, s, 8, QColor(255, 250, 210));
    }
    // A ringed planet and a small moon far away: the far half of the ring behind
    // the planet, the near half in front.
    const QPointF planet(150, 120);
    const QRectF ring(-92, -22, 184, 44);
    const auto drawRing = [&](int startDegrees) {
        p.save();
        p.translate(planet);
        p.rotate(-16);
        p.setBrush(Qt::NoBrush);
        p.setPen(kit::Outline(9, kit::kOutline));
        p.drawArc(ring, startDegrees * 16, 180 * 16);
        p.setPen(kit::Outline(5, QColor(250, 210, 140)));
        p.drawArc(ring, startDegrees * 16, 180 * 16);
        p.restore();
    };
    drawRing(0);
    QRadialGradient body(planet - QPointF(18, 18), 70);
    body.setColorAt(0.0, QColor(255, 190, 170));
    body.setColorAt(1.0, QColor(220, 110, 120));
    kit::DrawEllipse(p, QRectF(planet.x() - 52, planet.y() - 52, 104, 104), body, 3.0);
    drawRing(180);
    kit::DrawEllipse(p, QRectF(470, 470, 46, 46), QColor(180, 200, 240), 2.5);
    kit::DrawEllipse(p, QRectF(482, 482, 12, 10), QColor(150, 170, 220), 0);
}

void DrawBase(QPainter& p) {
    // The home planet with its cannon; the barrel's mouth is where the bolts start.
    const QPointF centre(150, 570);
    QRadialGradient ground(centre - QPointF(40, 160), 320);
    ground.setColorAt(0.0, QColor(150, 220, 140));
    ground.setColorAt(1.0, QColor(70, 150, 110));
    kit::DrawEllipse(p, QRectF(centre.x() - 262, centre.y() - 262, 524, 524), ground, 3.0);
    for (const QPointF& c : {QPointF(60, 380), QPointF(250, 420), QPointF(140, 350)}) {
        kit::DrawEllipse(p, QRectF(c.x() - 18, c.y() - 9, 36, 18), QColor(90, 170, 120), 2.0);
    }
    const QPointF dome(215, 304);
    kit::DrawRoundedBox(p, QRectF(dome.x() + 8, kLaneY + 2, kMuzzleX - dome.x() - 8, 16), 5,
                        QColor(190, 196, 220), 2.5);
    kit::DrawRoundedBox(p, QRectF(kMuzzleX - 14, kLaneY - 1, 14, 22), 4, kit::kRed, 2.5);
    QPainterPath cupola;
    cupola.moveTo(dome.x() - 46, dome.y() + 8);
    cupola.arcTo(QRectF(dome.x() - 46, dome.y() - 46, 92, 92), 180, -180);
    cupola.closeSubpath();
    QLinearGradient metal(dome.x() - 46, 0, dome.x() + 46, 0);
    metal.setColorAt(0.0, QColor(130, 170, 250));
    metal.setColorAt(1.0, QColor(70, 110, 210));
    kit::DrawShape(p, cupola, metal, 3.0);
    kit::DrawEllipse(p, QRectF(dome.x() - 18, dome.y() - 34, 30, 24), QColor(200, 240, 255), 2.5);
    kit::DrawEllipse(p, QRectF(dome.x() - 12, dome.y() - 30, 9, 7), Qt::white, 0);
    for (int i = 0; i < 4; ++i) {
        kit::DrawEllipse(p, QRectF(dome.x() - 36 + i * 20, dome.y() - 4, 9, 9),
                         i % 2 ? kit::kYellow : kit::kPink, 1.8);
    }
    p.save();
    p.setPen(kit::Outline(2.5, kit::kOutline));
    p.drawLine(dome + QPointF(-4, -46), dome + QPointF(-10, -70));
    p.restore();
    kit::DrawEllipse(p, QRectF(dome.x() - 17, dome.y() - 79, 14, 14), kit::kYellow, 2.2);
}

void DrawBlast(QPainter& p, Blast blast) {
    if (blast == kNoBlast) return;
    if (blast == kFlash) {
        exhalation::DrawGlow(p, kBlast, 120, QColor(255, 250, 200, 230));
        kit::DrawShape(p, kit::StarPath(kBlast, 92, 0.36, 8, -90), QColor(255, 240, 140), 3.0,
                       QColor(200, 110, 30));
        kit::DrawShape(p, kit::StarPath(kBlast, 52, 0.45, 8, -67), Qt::white, 0);
        return;
    }
    if (blast == kFireball) {
        exhalation::DrawGlow(p, kBlast, 170, QColor(255, 170, 80, 200));
        kit::DrawShape(p, kit::StarPath(kBlast, 128, 0.62, 12, -90), kit::kRed, 3.0,
                       QColor(140, 30, 30));
        kit::DrawShape(p, kit::StarPath(kBlast, 96, 0.6, 10, -72), kit::kOrange, 0);
        kit::DrawShape(p, kit::StarPath(kBlast, 62, 0.55, 8, -80), kit::kYellow, 0);
        kit::DrawEllipse(p, QRectF(kBlast.x() - 28, kBlast.y() - 28, 56, 56), QColor(255, 252, 220),
                         0);
        // Bits of the ship fly off.
        const QPointF bits[] = {{-150, -120}, {110, -140}, {-170, 90},
                                {112, 120},   {0, -170},   {20, 165}};
        for (int i = 0; i < 6; ++i) {
            p.save();
            p.translate(kBlast + bits[i]);
            p.rotate(i * 47);
            kit::DrawRoundedBox(p, QRectF(-12, -6, 24, 12), 3,
                                i % 2 ? QColor(190, 196, 220) : kit::kRed, 2.2);
            p.restore();
        }
        return;
    }
    // The smoke clears and a few sparkles are left.
    const QPointF puffs[] = {{-64, -40}, {50, -56},  {-40, 56}, {56, 46},
                             {0, -5},    {-104, 18}, {84, -6}};
    for (const QPointF& d : puffs) {
        kit::DrawPuff(p, kBlast + d, 40, QColor(190, 180, 220));
    }
    for (const QPointF& d : {QPointF(-150, -100), QPointF(110, -130), QPointF(-120, 140),
                             QPointF(110, 120), QPointF(10, -160)}) {
        kit::DrawSparkle(p, kBlast + d, 18, kit::kYellow);
    }
}

void DrawSpaceScene(QPainter& p, int blast) {
    DrawSpace(p);
    DrawBase(p);
    p.save();
    p.setClipRect(kBoomPlace);
    DrawBlast(p, static_cast<Blast>(blast));
    p.restore();
}

void DrawShip(QPainter& p, const QSize& size) {
    // A rocket nose-first to the left, its engine burning at the right.
    const qreal h = size.height();
    const qreal mid = h / 2;
    QPainterPath flame;
    flame.moveTo(104, mid - 11);
    flame.quadTo(118, mid - 12, 127, mid);
    flame.quadTo(118, mid + 12, 104, mid + 11);
    flame.closeSubpath();
    kit::DrawShape(p, flame, kit::kOrange, 2.0, QColor(160, 60, 30));
    kit::DrawEllipse(p, QRectF(104, mid - 5, 16, 10), kit::kYellow, 0);
    for (qreal dir : {-1.0, 1.0}) {
        QPainterPath fin;
        fin.moveTo(70, mid + dir * 10);
        fin.lineTo(100, mid + dir * (mid - 2));
        fin.lineTo(108, mid + dir * (mid - 2));
        fin.lineTo(104, mid + dir * 10);
        fin.closeSubpath();
        kit::DrawShape(p, fin, kit::kRed, 2.5);
    }
    QPainterPath hull;
    hull.moveTo(3, mid);
    hull.cubicTo(18, mid - 18, 50, mid - 16, 106, mid - 12);
    hull.lineTo(106, mid + 12);
    hull.cubicTo(50, mid + 16, 18, mid + 18, 3, mid);
    QLinearGradient metal(0, mid - 16, 0, mid + 16);
    metal.setColorAt(0.0, QColor(240, 240, 252));
    metal.setColorAt(1.0, QColor(160, 150, 200));
    kit::DrawShape(p, hull, metal, 2.5);
    QPainterPath nose;
    nose.moveTo(3, mid);
    nose.cubicTo(10, mid - 10, 18, mid - 13, 26, mid - 14);
    nose.lineTo(26, mid + 14);
    nose.cubicTo(18, mid + 13, 10, mid + 10, 3, mid);
    kit::DrawShape(p, nose, kit::kViolet, 2.5);
    kit::DrawEllipse(p, QRectF(38, mid - 9, 20, 18), QColor(120, 210, 250), 2.5);
    kit::DrawEllipse(p, QRectF(42, mid - 6, 6, 5), Qt::white, 0);
    kit::DrawEllipse(p, QRectF(66, mid - 5, 10, 10), kit::kYellow, 2.0);
    kit::DrawEllipse(p, QRectF(82, mid - 5, 10, 10), kit::kYellow, 2.0);
}

void DrawShot(QPainter& p, const QSize& size) {
    // A glowing bolt flying to the right with a short trail.
    const qreal mid = size.height() / 2.0;
    kit::DrawShape(p, kit::StarPath(QPointF(10, mid), 8, 0.4, 4, 0), kit::kYellow, 1.5,
                   QColor(200, 110, 30));
    QPainterPath trail;
    trail.moveTo(14, mid - 3);
    trail.lineTo(40, mid - 7);
    trail.lineTo(40, mid + 7);
    trail.lineTo(14, mid + 3);
    trail.closeSubpath();
    kit::DrawShape(p, trail, kit::kOrange, 1.8, QColor(200, 90, 30));
    kit::DrawRoundedBox(p, QRectF(28, mid - 8, 34, 16), 8, QColor(255, 226, 80), 2.2,
                        QColor(200, 100, 30));
    kit::DrawRoundedBox(p, QRectF(36, mid - 4, 22, 8), 4, QColor(255, 255, 230), 0);
}

// A caption in capitals whose letters stand from kCaptionCapTop down, centred
// on x, squeezed to maxWidth when longer.
void DrawCaption(QPainter& p, qreal x, qreal maxWidth, const QString& text) {
    QFont font = kit::Font(16);
    font.setPixelSize(
        static_cast<int>(std::lround(16 * kCaptionCapHeight / QFontMetricsF(font).capHeight())));
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    if (width > maxWidth) font.setStretch(static_cast<int>(100 * maxWidth / width));
    const qreal fitted = QFontMetricsF(font).horizontalAdvance(text);
    QPainterPath path;
    path.addText(QPointF(x - fitted / 2, kCaptionCapTop + kCaptionCapHeight), font, text);
    p.save();
    QPen halo(QColor(14, 16, 44), 4.0);
    halo.setJoinStyle(Qt::RoundJoin);
    p.strokePath(path, halo);
    p.fillPath(path, QColor(255, 240, 170));
    p.restore();
}

void DrawCounters(QPainter& p, const QSize& size) {
    // A dark glass plate without a rim, so the captions may reach its foot.
    kit::DrawRoundedBox(p, QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 12,
                        QColor(40, 46, 120, 170), 0);
    for (const QRectF& window : {kShotsWindow, kHitsWindow}) {
        kit::DrawRoundedBox(p, window, 7, QColor(14, 16, 44), 2.0, QColor(200, 210, 255));
    }
    // Captions: what each number counts, in a word and a picture.
    DrawCaption(p, kShotsWindow.center().x(), 2 * kShotsWindow.center().x() - 6, "ВЫСТРЕЛЫ");
    DrawCaption(p, kHitsWindow.center().x(), 2 * (size.width() - kHitsWindow.center().x()) - 6,
                "ПОПАДАНИЯ");
    p.save();
    p.translate(94, 17);
    p.scale(1.2, 1.2);
    DrawShot(p, kShotSize);
    p.restore();
    const QPointF burst(263, 28);
    kit::DrawShape(p, kit::StarPath(burst, 14, 0.5, 8, -90), kit::kOrange, 2.0,
                   QColor(140, 40, 30));
    kit::DrawShape(p, kit::StarPath(burst, 7, 0.5, 8, -67), kit::kYellow, 0);
}

}  // namespace

ORVENA_ASSETS(space_fighter) {
    const exhalation::Scene scene = DrawSpaceScene;
    exhalation::AddScene(registry, "JPG\\Games\\SpaceFighter\\SpaceFighter_background.bmp", scene,
                         kNoBlast);
    registry.AddSprite("forms\\TSpaceFighterGameForm\\ImgShip.bmp",
                       "forms\\TSpaceFighterGameForm\\ImgShipMask.bmp", kShipSize, DrawShip);
    registry.AddSprite("forms\\TSpaceFighterGameForm\\ImgShot.bmp",
                       "forms\\TSpaceFighterGameForm\\ImgShotMask.bmp", kShotSize, DrawShot);
    // The panel is copied over the background, so its corners show the sky behind it.
    registry.AddImage("forms\\TSpaceFighterGameForm\\ImgCounters.bmp", kCountersSize, [scene] {
        QImage panel =
            exhalation::DrawScene(scene, kNoBlast).copy(QRect(kCountersPlace, kCountersSize));
        QPainter p(&panel);
        kit::PreparePainter(p);
        DrawCounters(p, kCountersSize);
        return panel;
    });
    // The digits' scratch picture starts black: the exercise ORs its white digits.
    registry.AddPicture(
        "forms\\TSpaceFighterGameForm\\ImgText.bmp", kTextSize,
        [](QPainter& p, const QSize& s) { p.fillRect(QRect(QPoint(0, 0), s), Qt::black); });
    // Shown in the order 1, 2, 3, 0: flash, fireball, smoke, and the sky cleared.
    const std::array<Blast, 4> blasts{kNoBlast, kFlash, kFireball, kSmoke};
    for (int i = 0; i < 4; ++i) {
        exhalation::AddCrop(registry,
                            exhalation::Numbered("forms\\TSpaceFighterGameForm\\ImgBoom%d.bmp", i),
                            kBoomPlace, scene, blasts[i]);
    }
}
