// "Матрёшки": a painted nesting doll in two halves, thirteen aprons that show
// the articulation exercises, and the room the dolls stand in (a floor and a
// shelf for the first row when the sequence is long).
#include <QPainterPath>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"
#include "kit/Sprite.h"

namespace {

const std::string kForm = "forms\\TMatroskaGameForm\\";
const QColor kDollRed{214, 52, 52};
const QColor kScarf{250, 196, 60};
const QColor kSkin{255, 222, 196};
const QColor kCloth{255, 248, 232};
const QColor kTongue{236, 110, 128};
const QColor kLips{206, 70, 86};

// The doll's outline: a round head on a round body, in the 155 x 244 space
// of both halves together (the top half is the upper 144, overlapping the
// bottom half by 12).
QPainterPath DollOutline() {
    QPainterPath head;
    head.addEllipse(QRectF(27, 6, 101, 104));
    QPainterPath body;
    body.moveTo(77.5, 70);
    body.cubicTo(150, 70, 156, 150, 150, 196);
    body.cubicTo(146, 232, 120, 240, 77.5, 240);
    body.cubicTo(35, 240, 9, 232, 5, 196);
    body.cubicTo(-1, 150, 5, 70, 77.5, 70);
    return head.united(body).simplified();
}

void DrawFlower(QPainter& p, const QPointF& c, qreal r, const QColor& petals,
                const QColor& outline = kit::kOutline) {
    for (int i = 0; i < 5; ++i) {
        const qreal a = i * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
        kit::DrawEllipse(p,
                         QRectF(c.x() + std::cos(a) * r - r * 0.6,
                                c.y() + std::sin(a) * r - r * 0.6, r * 1.2, r * 1.2),
                         petals, 1.5, outline);
    }
    kit::DrawEllipse(p, QRectF(c.x() - r * 0.55, c.y() - r * 0.55, r * 1.1, r * 1.1), kit::kYellow,
                     1.5, outline);
}

// The whole doll, both halves, in the 155 x 244 space.
void DrawDoll(QPainter& p) {
    const QPainterPath outline = DollOutline();
    kit::DrawShape(p, outline, kDollRed, 3.0);
    p.save();
    p.setClipPath(outline);
    // Scarf around the face, knotted under the chin.
    kit::DrawEllipse(p, QRectF(22, 2, 111, 112), kScarf, 2.5);
    for (const QPointF& at : {QPointF(40, 30), QPointF(115, 30), QPointF(36, 86), QPointF(119, 86)})
        DrawFlower(p, at, 6, kDollRed);
    // Painted flowers on the sides of the body.
    DrawFlower(p, QPointF(22, 214), 9, kit::kPink);
    DrawFlower(p, QPointF(133, 214), 9, kit::kPink);
    p.restore();
    // Face.
    kit::DrawEllipse(p, QRectF(45, 24, 65, 66), kSkin, 2.5);
    QPainterPath hair;
    hair.moveTo(47, 50);
    hair.cubicTo(52, 26, 103, 26, 108, 50);
    hair.cubicTo(96, 36, 59, 36, 47, 50);
    kit::DrawShape(p, hair, QColor(150, 90, 50), 2.0);
    for (qreal x : {65.0, 90.0}) {
        kit::DrawEllipse(p, QRectF(x - 4, 53, 8, 9), kit::kOutline, 0);
        kit::DrawEllipse(p, QRectF(x - 1.5, 55, 3, 3), Qt::white, 0);
    }
    kit::DrawEllipse(p, QRectF(52, 64, 12, 8), QColor(250, 150, 150), 0);
    kit::DrawEllipse(p, QRectF(91, 64, 12, 8), QColor(250, 150, 150), 0);
    p.save();
    p.setPen(kit::Outline(2.5, kLips));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(68, 66, 19, 12), 200 * 16, 140 * 16);
    p.restore();
    // The knot of the scarf and the hands folded over the apron's top.
    kit::DrawEllipse(p, QRectF(68, 106, 19, 14), kScarf, 2.0);
    kit::DrawEllipse(p, QRectF(38, 128, 22, 16), kSkin, 2.0);
    kit::DrawEllipse(p, QRectF(95, 128, 22, 16), kSkin, 2.0);
}

// One half of the doll: the top (rows 0..144) or the bottom (rows 132..244),
// with the edge where it opens drawn as a gold seam.
void DrawHalf(QPainter& p, bool top) {
    const qreal shift = top ? 0 : -132;
    p.save();
    p.translate(0, shift);
    QPainterPath keep;
    keep.addRect(top ? QRectF(-2, -2, 160, 146) : QRectF(-2, 132, 160, 114));
    p.setClipPath(keep);
    DrawDoll(p);
    p.setClipping(false);
    const qreal seam = top ? 140 : 135;
    p.setClipPath(DollOutline());
    p.fillRect(QRectF(0, seam - 3, 155, 6), kit::kYellow);
    p.setPen(kit::Outline(1.5, kit::Shade(kit::kYellow, 0.6)));
    p.drawLine(QPointF(0, seam - 3), QPointF(155, seam - 3));
    p.drawLine(QPointF(0, seam + 3), QPointF(155, seam + 3));
    p.restore();
}

QPainterPath ApronShape(const QSize& s) {
    QPainterPath apron;
    apron.addRoundedRect(QRectF(3, 3, s.width() - 6, s.height() - 6), 22, 22);
    return apron;
}

// --- The exercises on the aprons, drawn in the 113 x 68 apron ---

void Mouth(QPainter& p, const QRectF& r, bool open = true) {
    kit::DrawEllipse(p, r, open ? QColor(120, 30, 40) : kLips, 2.0);
    if (open) {
        p.save();
        p.setPen(kit::Outline(3.0, kLips));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r);
        p.restore();
    }
}

void Tongue(QPainter& p, const QPainterPath& tongue) { kit::DrawShape(p, tongue, kTongue, 2.0); }

using Icon = std::function<void(QPainter&)>;

const std::array<Icon, 13> kIcons = {{
    // 0 Лопаточка: the wide, flat tongue rests on the lower lip.
    [](QPainter& p) {
        Mouth(p, QRectF(26, 12, 60, 30));
        QPainterPath t;
        t.moveTo(34, 30);
        t.cubicTo(34, 62, 78, 62, 78, 30);
        t.closeSubpath();
        Tongue(p, t);
    },
    // 1 Иголочка: a narrow pointed tongue, and a needle.
    [](QPainter& p) {
        Mouth(p, QRectF(14, 16, 44, 24));
        QPainterPath t;
        t.moveTo(28, 30);
        t.lineTo(36, 60);
        t.lineTo(44, 30);
        t.closeSubpath();
        Tongue(p, t);
        p.setPen(kit::Outline(3.0, QColor(150, 150, 170)));
        p.drawLine(QPointF(70, 58), QPointF(100, 12));
        p.setPen(kit::Outline(2.0, kit::kRed));
        p.drawArc(QRectF(80, 8, 24, 30), 0, 200 * 16);
    },
    // 2 Грибочек: a mushroom (the tongue sucked up to the palate).
    [](QPainter& p) {
        kit::DrawRoundedBox(p, QRectF(48, 32, 18, 28), 6, kCloth, 2.0);
        QPainterPath cap;
        cap.moveTo(26, 36);
        cap.cubicTo(26, 2, 88, 2, 88, 36);
        cap.closeSubpath();
        kit::DrawShape(p, cap, kit::kRed, 2.0);
        for (const QPointF& c : {QPointF(44, 20), QPointF(60, 14), QPointF(72, 24)})
            kit::DrawEllipse(p, QRectF(c.x() - 4, c.y() - 4, 8, 8), Qt::white, 0);
    },
    // 3 Чашечка: a cup (the tongue's edges raised like a cup).
    [](QPainter& p) {
        QPainterPath cup;
        cup.moveTo(26, 16);
        cup.lineTo(78, 16);
        cup.cubicTo(78, 50, 66, 58, 52, 58);
        cup.cubicTo(38, 58, 26, 50, 26, 16);
        kit::DrawShape(p, cup, kit::kBlue, 2.0);
        p.setBrush(Qt::NoBrush);
        p.setPen(kit::Outline(3.0));
        p.drawArc(QRectF(70, 22, 22, 22), -90 * 16, 180 * 16);
        DrawFlower(p, QPointF(52, 36), 6, kit::kPink);
    },
    // 4 Бублик: a bagel, the lips rounded around it.
    [](QPainter& p) {
        QPainterPath ring;
        ring.addEllipse(QRectF(28, 8, 56, 52));
        ring.addEllipse(QRectF(46, 24, 20, 20));
        ring.setFillRule(Qt::OddEvenFill);
        kit::DrawShape(p, ring, QColor(214, 150, 80), 2.0);
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * std::numbers::pi / 4;
            kit::DrawEllipse(p, QRectF(55 + std::cos(a) * 19, 33 + std::sin(a) * 17, 3, 3),
                             QColor(255, 250, 230), 0);
        }
    },
    // 5 Дудочка: a pipe, the lips pushed forward.
    [](QPainter& p) {
        kit::DrawEllipse(p, QRectF(8, 22, 24, 22), kLips, 2.0);
        kit::DrawRoundedBox(p, QRectF(28, 27, 76, 13), 6, kit::kWood, 2.0);
        for (qreal x : {50.0, 64.0, 78.0, 92.0})
            kit::DrawEllipse(p, QRectF(x - 3, 30, 6, 6), kit::kOutline, 0);
    },
    // 6 Часики: a clock (the tongue swings left and right).
    [](QPainter& p) {
        kit::DrawEllipse(p, QRectF(30, 5, 54, 54), Qt::white, 2.5);
        p.setPen(kit::Outline(3.0));
        p.drawLine(QPointF(57, 32), QPointF(57, 14));
        p.drawLine(QPointF(57, 32), QPointF(71, 36));
        for (int i = 0; i < 12; ++i) {
            const qreal a = i * std::numbers::pi / 6;
            p.drawPoint(QPointF(57 + std::cos(a) * 22, 32 + std::sin(a) * 22));
        }
        p.setPen(kit::Outline(2.0, kit::kRed));
        p.drawLine(QPointF(20, 44), QPointF(28, 38));
        p.drawLine(QPointF(94, 44), QPointF(86, 38));
    },
    // 7 Барабан: a drum (the tongue taps behind the upper teeth).
    [](QPainter& p) {
        kit::DrawRoundedBox(p, QRectF(32, 18, 50, 38), 6, kit::kRed, 2.0);
        kit::DrawEllipse(p, QRectF(32, 11, 50, 14), kCloth, 2.0);
        p.setPen(kit::Outline(2.0, kit::kYellow));
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(36 + i * 12, 28), QPointF(42 + i * 12, 50));
        p.setPen(kit::Outline(3.0, kit::kWood));
        p.drawLine(QPointF(16, 2), QPointF(44, 16));
        p.drawLine(QPointF(98, 2), QPointF(70, 16));
    },
    // 8 Горка: a slide (the tongue's back arched, its tip down).
    [](QPainter& p) {
        QPainterPath slide;
        slide.moveTo(14, 58);
        slide.cubicTo(40, 56, 54, 10, 74, 10);
        slide.lineTo(80, 10);
        slide.lineTo(80, 58);
        slide.closeSubpath();
        kit::DrawShape(p, slide, kit::kGreen, 2.0);
        p.setPen(kit::Outline(3.0, kit::kOutline));
        for (qreal y = 20; y < 58; y += 10) p.drawLine(QPointF(80, y), QPointF(96, y));
        p.drawLine(QPointF(96, 10), QPointF(96, 58));
    },
    // 9 Лошадка: a horse's head (the tongue clicks like hooves).
    [](QPainter& p) {
        QPainterPath head;
        head.moveTo(40, 60);
        head.cubicTo(36, 30, 50, 10, 70, 10);
        head.cubicTo(86, 12, 98, 36, 96, 46);
        head.cubicTo(92, 54, 80, 52, 74, 44);
        head.cubicTo(70, 52, 66, 58, 64, 60);
        head.closeSubpath();
        kit::DrawShape(p, head, QColor(196, 130, 80), 2.0);
        QPainterPath mane;
        mane.moveTo(52, 14);
        mane.cubicTo(36, 20, 30, 40, 38, 58);
        mane.lineTo(44, 56);
        mane.cubicTo(40, 40, 46, 24, 58, 16);
        kit::DrawShape(p, mane, QColor(110, 70, 40), 1.5);
        kit::DrawEllipse(p, QRectF(72, 22, 6, 6), kit::kOutline, 0);
    },
    // 10 Заборчик: a smile that shows the teeth like a fence.
    [](QPainter& p) {
        QPainterPath smile;
        smile.moveTo(16, 20);
        smile.cubicTo(36, 30, 76, 30, 96, 20);
        smile.cubicTo(86, 52, 26, 52, 16, 20);
        kit::DrawShape(p, smile, kLips, 2.5);
        QPainterPath teeth;
        teeth.moveTo(24, 26);
        teeth.cubicTo(40, 32, 72, 32, 88, 26);
        teeth.cubicTo(80, 42, 32, 42, 24, 26);
        kit::DrawShape(p, teeth, Qt::white, 1.5);
        p.setPen(kit::Outline(1.5));
        for (qreal x = 36; x < 80; x += 10) p.drawLine(QPointF(x, 29), QPointF(x, 39));
    },
    // 11 Качели: a swing (the tongue up and down).
    [](QPainter& p) {
        p.setPen(kit::Outline(3.0, kit::kWood));
        p.drawLine(QPointF(20, 6), QPointF(92, 6));
        p.setPen(kit::Outline(2.0, kit::kOutline));
        p.drawLine(QPointF(40, 6), QPointF(36, 46));
        p.drawLine(QPointF(72, 6), QPointF(76, 46));
        kit::DrawRoundedBox(p, QRectF(28, 44, 56, 9), 4, kit::kRed, 2.0);
        p.setPen(kit::Outline(2.0, kit::kBlue));
        p.drawArc(QRectF(10, 24, 20, 30), 120 * 16, 120 * 16);
        p.drawArc(QRectF(82, 24, 20, 30), -60 * 16, 120 * 16);
    },
    // 12 Вкусное варенье: a jar of jam, the tongue licks the upper lip.
    [](QPainter& p) {
        kit::DrawRoundedBox(p, QRectF(58, 18, 40, 42), 8, QColor(190, 40, 80), 2.0);
        kit::DrawRoundedBox(p, QRectF(56, 8, 44, 12), 4, kCloth, 2.0);
        kit::DrawEllipse(p, QRectF(66, 30, 24, 18), QColor(255, 255, 255, 200), 0);
        Mouth(p, QRectF(8, 24, 40, 22));
        QPainterPath t;
        t.moveTo(14, 30);
        t.cubicTo(14, 14, 42, 14, 42, 30);
        t.closeSubpath();
        Tongue(p, t);
    },
}};

}  // namespace

ORVENA_ASSETS(matroska) {
    registry.AddPicture(
        "JPG\\Games\\Matroska\\Matroska_background.bmp", {800, 600}, [](QPainter& p, const QSize&) {
            // A warm room: papered wall, a shelf for the first row, the floor.
            kit::FillVerticalGradient(p, QRectF(0, 0, 800, 480), QColor(255, 240, 214),
                                      QColor(252, 226, 196));
            p.setPen(Qt::NoPen);
            for (int x = 20; x < 800; x += 60)
                for (int y = 20; y < 470; y += 60)
                    DrawFlower(p, QPointF(x + (y / 60 % 2) * 30, y), 5, QColor(250, 212, 196),
                               QColor(236, 186, 170));
            kit::DrawRoundedBox(p, QRectF(-10, 270, 820, 16), 4, kit::kWood, 2.5);
            kit::FillVerticalGradient(p, QRectF(0, 480, 800, 120), kit::Shade(kit::kWood, 1.05),
                                      kit::Shade(kit::kWood, 0.8));
            p.setPen(kit::Outline(2.5, kit::Shade(kit::kWood, 0.6)));
            p.drawLine(QPointF(0, 480), QPointF(800, 480));
            for (int x = 0; x < 800; x += 100) p.drawLine(QPointF(x, 480), QPointF(x - 40, 600));
        });
    registry.AddSprite(kForm + "ImgTop.bmp", kForm + "ImgTopMask.bmp", {155, 144},
                       [](QPainter& p, const QSize&) { DrawHalf(p, true); });
    registry.AddSprite(kForm + "ImgBot.bmp", kForm + "ImgBotMask.bmp", {155, 112},
                       [](QPainter& p, const QSize&) { DrawHalf(p, false); });
    registry.AddImage(kForm + "ImgApronMask.bmp", {113, 68}, [] {
        return kit::DrawSprite(
                   {113, 68},
                   [](QPainter& p, const QSize& s) { p.fillPath(ApronShape(s), Qt::white); })
            .mask;
    });
    for (int i = 0; i < 13; ++i) {
        registry.AddImage(kForm + "ImgA" + std::to_string(i) + ".bmp", {113, 68}, [i] {
            return kit::DrawSprite({113, 68},
                                   [i](QPainter& p, const QSize& s) {
                                       const QPainterPath apron = ApronShape(s);
                                       kit::DrawShape(p, apron, kCloth, 2.5);
                                       p.save();
                                       p.setClipPath(apron);
                                       kIcons[i](p);
                                       p.restore();
                                   })
                .figure;
        });
    }
}
