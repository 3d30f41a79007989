// The launcher's menu background, its scroll arrows and its switch glyphs. The
// menu lines, the exit label, the "РАС" label and the switch labels are drawn by
// the launcher itself, maroon on the light boards left for them here.
#include <QPainterPath>
#include <string>

#include "kit/AssetRegistry.h"
#include "kit/Glyph.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Scenery.h"
#include "kit/Shapes.h"
#include "launcher/LauncherBoards.h"

namespace {

using launcher::DrawBoard;
using launcher::DrawPaperStrip;
using launcher::kBoard;

const QSize kScreen{800, 600};
const QSize kChevronSize{97, 121};
const QSize kSwitchSize{32, 32};
// Places on the 800x600 menu where the launcher puts its controls.
const QPoint kScrollTopAt{568, 144};
const QPoint kScrollDownAt{568, 264};
constexpr int kFirstLineY = 176;
constexpr int kLineStep = 42;
constexpr int kLineHeight = 22;
void DrawScrollHint(QPainter& p, const QPointF& centre, bool up) {
    // The launcher scrolls when these small marks are pressed.
    QPainterPath mark;
    const qreal dy = up ? -7 : 7;
    mark.moveTo(centre.x() - 16, centre.y() - dy);
    mark.lineTo(centre.x(), centre.y() + dy);
    mark.lineTo(centre.x() + 16, centre.y() - dy);
    p.save();
    p.setPen(kit::Outline(9.0, kit::Shade(kit::kOrange, 0.55)));
    p.drawPath(mark);
    p.setPen(kit::Outline(5.0, kit::kOrange));
    p.drawPath(mark);
    p.restore();
}

void DrawMenu(QPainter& p, const QSize& size) {
    const QRectF all(0, 0, size.width(), size.height());
    kit::DrawSky(p, all);
    kit::DrawRainbow(p, QPointF(520, 520), 470, 16);
    kit::DrawSun(p, QPointF(92, 84), 44);
    kit::DrawCloud(p, QPointF(250, 70), 150);
    kit::DrawCloud(p, QPointF(735, 60), 110);
    kit::DrawGrass(p, all, 440, 7);
    kit::DrawTree(p, QPointF(745, 560), 190);
    for (int i = 0; i < 4; ++i) {
        const QColor petals[] = {kit::kPink, kit::kYellow, kit::kViolet, kit::kRed};
        kit::DrawFlower(p, QPointF(372 + i * 88, 585 - (i % 2) * 14), 46, petals[i]);
    }
    kit::DrawFlower(p, QPointF(705, 592), 40, kit::kBlue);
    // The singing bird on the left, and its song drifting towards the menu.
    kit::DrawSongbird(p, QPointF(150, 250), 110, kit::kOrange);
    kit::DrawNote(p, QPointF(235, 190), 40, kit::kViolet, 12);
    kit::DrawNote(p, QPointF(280, 140), 32, kit::kBlue, -10);
    kit::DrawNote(p, QPointF(215, 125), 26, kit::kRed, 6);

    // The menu: five lines at x 380, y 176 + 42n, the scroll marks above and
    // below, the scroll arrows on the right.
    DrawBoard(p, QRectF(352, 90, 332, 352));
    for (int line = 0; line < 5; ++line) {
        const qreal y = kFirstLineY + line * kLineStep;
        DrawPaperStrip(p, QRectF(370, y - 7, 196, kLineHeight + 14), 12);
    }
    DrawScrollHint(p, QPointF(510, 110), true);
    DrawScrollHint(p, QPointF(510, 420), false);

    // Exit, "РАС", the three switches and "Проверка сигнала" on the left
    // board, whose frame closes just above the screen's edge.
    DrawBoard(p, QRectF(34, 330, 300, 268));
    DrawPaperStrip(p, QRectF(100, 388, 106, 38), 12);
    p.save();
    kit::MapIconGrid(p, QRectF(62, 390, 32, 34));
    kit::icons::Door(p);
    p.restore();
    launcher::DrawSwitchStrips(p);
    DrawPaperStrip(p, QRectF(90, 560, 232, 30));
}

// The arrows stand on the menu, so each carries the piece of the menu behind it.
QImage Chevron(const QPoint& at, bool up, bool enabled) {
    return kit::DrawPicture(kChevronSize, [=](QPainter& p, const QSize& size) {
        kit::DrawPartOf(p, at, kScreen, DrawMenu);
        const qreal side = 78;
        const QRectF disc((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
        const QColor face = enabled ? (up ? kit::kGreen : kit::kBlue) : QColor(196, 196, 200);
        kit::DrawBevelBox(p, disc, side / 2.0, face, false, 3.0);
        const qreal dy = up ? -1.0 : 1.0;
        const QPointF c = disc.center() + QPointF(0, dy * 2);
        QPainterPath chevron;
        for (int i = 0; i < 2; ++i) {
            const qreal y = c.y() - dy * (9 - i * 18);
            chevron.moveTo(c.x() - 20, y - dy * 12);
            chevron.lineTo(c.x(), y + dy * 8);
            chevron.lineTo(c.x() + 20, y - dy * 12);
        }
        const QColor line = enabled ? Qt::white : QColor(236, 236, 240);
        p.setPen(kit::Outline(12.0, enabled ? kit::Shade(face, 0.45) : QColor(160, 160, 166)));
        p.drawPath(chevron);
        p.setPen(kit::Outline(7.0, line));
        p.drawPath(chevron);
    });
}

}  // namespace

ORVENA_ASSETS(main_menu) {
    registry.AddPicture("JPG\\MainMenu.bmp", kScreen, DrawMenu);
    const std::string buttons = "JPG\\Buttons\\";
    registry.AddImage(buttons + "ChevUp.bmp", kChevronSize,
                      [] { return Chevron(kScrollTopAt, true, true); });
    registry.AddImage(buttons + "ChevUpDisabled.bmp", kChevronSize,
                      [] { return Chevron(kScrollTopAt, true, false); });
    registry.AddImage(buttons + "ChevDown.bmp", kChevronSize,
                      [] { return Chevron(kScrollDownAt, false, true); });
    registry.AddImage(buttons + "ChevDownDisabled.bmp", kChevronSize,
                      [] { return Chevron(kScrollDownAt, false, false); });

    // The form's own pictures: at start the list is at its top.
    const std::string form = "forms\\TForm1\\";
    registry.AddImage(form + "IScrollTop.bmp", kChevronSize,
                      [] { return Chevron(kScrollTopAt, true, false); });
    registry.AddImage(form + "IScrollDown.bmp", kChevronSize,
                      [] { return Chevron(kScrollDownAt, false, true); });
    const kit::GlyphStyle style{kit::kButtonFace, kBoard, 6.0};
    struct Switch {
        const char* button;
        void (*icon)(QPainter&);
    };
    const Switch switches[] = {{"SbDontShowSplash", kit::icons::Landscape},
                               {"SbUseStatistics", kit::icons::BarChart},
                               {"SbShowVirtKb", kit::icons::Keyboard}};
    for (const Switch& item : switches) {
        const kit::IconFunction icon = item.icon;
        registry.AddImage(form + item.button + ".bmp", kSwitchSize,
                          [=] { return kit::DrawGlyph(kSwitchSize, false, icon, style); });
    }
}
