// The exercise window's bottom bar: the Up/Down glyph pairs the window swaps on
// press, the glyphs its form carries, the three setting panels with their minus
// and plus buttons, the run-time panel, the infinity sign and the text panel.
#include <QPainterPath>
#include <string>

#include "kit/AssetRegistry.h"
#include "kit/Glyph.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace {

// Registers the bottom bar's pictures, each as a path, a size and a function that returns the
// image. Glyph buttons come straight from kit::DrawGlyph, while panels, step buttons and the
// infinity sign are painted here through kit::DrawPicture. DrawPanelGround and DrawField are the
// shared base: the step buttons and the infinity sign repaint the piece of setting panel that lies
// behind them, so that they blend in when placed on it. The sizes, the field rectangle and the
// offsets of those pieces therefore depend on each other and have to change together.
const QSize kGlyphSize{32, 32};
const QSize kSettingPanelSize{136, 32};
const QSize kTimePanelSize{87, 31};
const QSize kTextPanelSize{748, 55};
const QSize kInfinitySize{40, 32};
const std::string kForm = "forms\\TGameForm\\";

const QColor kPanelGreen{178, 222, 96};
const QColor kField{255, 248, 226};  // behind the maroon numbers
const QColor kGround{40, 40, 48};

// Where the number label sits on a setting panel (between minus and plus).
const QRectF kSettingField{58.0, 3.0, 41.0, 26.0};

void DrawPanelGround(QPainter& p, const QSize& size) {
    // The inset of 1 leaves room for the outer half of the outline, which is 2 wide. The gradient
    // follows the size passed in, so a caller that needs just a piece of the panel must still pass
    // the whole panel's size.
    const QRectF bar(1.0, 1.0, size.width() - 2.0, size.height() - 2.0);
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    gradient.setColorAt(0.0, kit::Shade(kPanelGreen, 1.3));
    gradient.setColorAt(1.0, kit::Shade(kPanelGreen, 0.85));
    kit::DrawRoundedBox(p, bar, 8.0, gradient, 2.0, kit::Shade(kPanelGreen, 0.45));
}

void DrawField(QPainter& p, const QRectF& field) {
    kit::DrawRoundedBox(p, field, 6.0, kField, 1.6, kit::Shade(kPanelGreen, 0.5));
}

// The icon is captured by reference, so the painting function must not be kept beyond this call.
QImage SettingPanel(const kit::IconFunction& icon) {
    return kit::DrawPicture(
        kSettingPanelSize,
        [&icon](QPainter& p, const QSize& size) {
            DrawPanelGround(p, size);
            DrawField(p, kSettingField);
            p.save();
            // The icon ends at x 24 and the number field starts at 58. A step button is 32 wide,
            // so placed at x 26 it fills the space up to the field exactly.
            kit::MapIconGrid(p, QRectF(3.0, 5.0, 21.0, 22.0));
            icon(p);
            p.restore();
        },
        kGround);
}

// Minus and plus sit on the panel, so their ground is the panel itself.
QImage StepButton(bool plus) {
    return kit::DrawPicture(
        kGlyphSize,
        [plus](QPainter& p, const QSize& size) {
            // The panel strip behind the button.
            kit::DrawPartOf(p, {26, 0}, kSettingPanelSize, DrawPanelGround);
            // The square is 26 by 26 and the corner radius below is half its width, 13, which
            // turns the box into a circle.
            const QRectF disc(3.0, 3.0, size.width() - 6.0, size.height() - 6.0);
            // Minus and plus differ just in face colour and sign. One strip of ground serves both,
            // because the panel's gradient changes from top to bottom and not from left to right.
            const QColor face = plus ? kit::kOrange : kit::kBlue;
            kit::DrawBevelBox(p, disc, disc.width() / 2.0, face, false, 2.0);
            p.save();
            kit::MapIconGrid(p, disc.adjusted(3, 3, -3, -3));
            plus ? kit::icons::Plus(p) : kit::icons::Minus(p);
            p.restore();
        },
        kGround);
}

QImage InfinitySign() {
    return kit::DrawPicture(
        kInfinitySize,
        [](QPainter& p, const QSize& size) {
            // Placed at x 59, y 1 on the control-time panel, over the number field.
            kit::DrawPartOf(p, {59, 1}, kSettingPanelSize, [](QPainter& q, const QSize& panel) {
                // These calls work in the coordinates of the whole panel, so kSettingField can be
                // used unchanged. If the field moves, the offset of 59 and 1 has to follow.
                DrawPanelGround(q, panel);
                DrawField(q, kSettingField);
            });
            QPainterPath loop;
            const qreal cx = size.width() / 2.0;
            // The picture starts at y 1 on the panel, so a centre at 15 here lands on 16 there,
            // the middle of the number field, which spans 3 to 29.
            const qreal cy = size.height() / 2.0 - 1.0;
            loop.moveTo(cx, cy);
            // Four curves draw the right loop and then the left one, both starting and ending at
            // the centre. The control points around the centre lie on one straight line, so the
            // stroke crosses over without a corner. The loops reach 17 to each side but just 7.5
            // up and down, since a curve stays inside its control points.
            loop.cubicTo(cx + 6, cy - 10, cx + 17, cy - 10, cx + 17, cy);
            loop.cubicTo(cx + 17, cy + 10, cx + 6, cy + 10, cx, cy);
            loop.cubicTo(cx - 6, cy - 10, cx - 17, cy - 10, cx - 17, cy);
            loop.cubicTo(cx - 17, cy + 10, cx - 6, cy + 10, cx, cy);
            p.setPen(kit::Outline(3.5, kit::kMaroon));
            p.setBrush(Qt::NoBrush);
            p.drawPath(loop);
        },
        kGround);
}

QImage TimePanel() {
    return kit::DrawPicture(
        kTimePanelSize,
        [](QPainter& p, const QSize& size) {
            DrawPanelGround(p, size);
            // The field takes what the stopwatch leaves: it starts at 29, 2 past the icon, and
            // with a width of 54 ends at 83, 4 before the picture's right edge.
            DrawField(p, QRectF(29.0, 3.0, size.width() - 33.0, size.height() - 6.0));
            p.save();
            kit::MapIconGrid(p, QRectF(4.0, 4.0, 23.0, 23.0));
            kit::icons::Stopwatch(p);
            p.restore();
        },
        kGround);
}

QImage TextPanel() {
    return kit::DrawPicture(
        kTextPanelSize,
        [](QPainter& p, const QSize& size) {
            const QRectF board(1.0, 1.0, size.width() - 2.0, size.height() - 2.0);
            QLinearGradient wood(board.topLeft(), board.bottomLeft());
            wood.setColorAt(0.0, kit::Shade(kit::kWood, 1.2));
            wood.setColorAt(1.0, kit::Shade(kit::kWood, 0.85));
            kit::DrawRoundedBox(p, board, 12.0, wood, 2.5, kit::Shade(kit::kWood, 0.4));
            // The memo (18,12 714x30) is light grey; a frame just around it.
            kit::DrawRoundedBox(p, QRectF(14.0, 8.0, 722.0, 38.0), 8.0, QColor(211, 204, 194), 2.0,
                                kit::Shade(kit::kWood, 0.4));
            // The dots are centred at x 6 and 742, in the strips of wood between the board's ends
            // and the frame, which spans 14 to 736.
            for (const qreal x : {6.0, size.width() - 6.0}) {
                kit::DrawEllipse(p, QRectF(x - 3.0, size.height() / 2.0 - 3.0, 6.0, 6.0),
                                 kit::Shade(kit::kWood, 0.5), 0);
            }
        },
        kGround);
}

// One row describes one button. Rows without an Up and Down pair leave name null, so code that
// reads name must not be given such rows: building a string from a null pointer is undefined.
struct GlyphPair {
    const char* name;  // the file stem in jpg\buttons and the speed button of the form
    const char* button;
    void (*icon)(QPainter&);
};

}  // namespace

ORVENA_ASSETS(bottom_bar) {
    const kit::GlyphStyle style{kit::kButtonFace, kGround, 5.0};
    // Glyphs that the window swaps between Up and Down while pressed.
    const GlyphPair pairs[] = {
        {"Exit", "SpeedButtonExit", kit::icons::Door},
        {"TextField", "SpeedButtonTextField", kit::icons::Notepad},
        {"Help", "SpeedButtonHelp", kit::icons::Question},
        {"ControlSound", "SpeedButtonControlSound", kit::icons::Notes},
        {"VoiceLevel", "SpeedButtonVoiceLevel", kit::icons::VoiceRange},
        {"Statistics", "SpeedButtonStatistics", kit::icons::BarChart},
        {"ViewMode", "SpeedButtonViewMode", kit::icons::Eye},
    };
    for (const GlyphPair& pair : pairs) {
        // The functions below capture by value. The tables and the style are local to this block,
        // so references to them would dangle in a function called after it ends.
        const kit::IconFunction icon = pair.icon;
        for (const bool pressed : {false, true}) {
            // The first piece is made a std::string so that + joins text; two plain character
            // pointers cannot be added. The Exit row gives jpg\buttons\ExitUp.bmp and
            // jpg\buttons\ExitDown.bmp.
            const std::string path =
                std::string("jpg\\buttons\\") + pair.name + (pressed ? "Down" : "Up") + ".bmp";
            registry.AddImage(path, kGlyphSize,
                              [=] { return kit::DrawGlyph(kGlyphSize, pressed, icon, style); });
        }
        // The form starts with the Up face.
        registry.AddImage(kForm + pair.button + ".bmp", kGlyphSize,
                          [=] { return kit::DrawGlyph(kGlyphSize, false, icon, style); });
    }
    const GlyphPair single[] = {
        {nullptr, "SpeedButtonMode", kit::icons::Cycle},
        {nullptr, "SpeedButtonPlay", kit::icons::Play},
        {nullptr, "SbContr", kit::icons::Clipboard},
    };
    // Each of these gets one image, drawn unpressed, under the form's path. The loop does not
    // touch name, which is null here.
    for (const GlyphPair& glyph : single) {
        const kit::IconFunction icon = glyph.icon;
        registry.AddImage(kForm + glyph.button + ".bmp", kGlyphSize,
                          [=] { return kit::DrawGlyph(kGlyphSize, false, icon, style); });
    }

    // Three settings with two buttons each make six entries, such as SpeedButtonMicMinus.bmp, but
    // just two different drawings.
    for (const char* setting : {"Mic", "ControlTime", "TimeDelay"}) {
        registry.AddImage(kForm + "SpeedButton" + setting + "Minus.bmp", kGlyphSize,
                          [] { return StepButton(false); });
        registry.AddImage(kForm + "SpeedButton" + setting + "Plus.bmp", kGlyphSize,
                          [] { return StepButton(true); });
    }
    // SettingPanel needs an icon, so a small function without parameters wraps each call.
    // TimePanel, TextPanel and InfinitySign take no arguments and are passed directly.
    registry.AddImage(kForm + "Image2.bmp", kSettingPanelSize,
                      [] { return SettingPanel(kit::icons::Microphone); });
    registry.AddImage(kForm + "Image3.bmp", kSettingPanelSize,
                      [] { return SettingPanel(kit::icons::Clock); });
    registry.AddImage(kForm + "Image4.bmp", kSettingPanelSize,
                      [] { return SettingPanel(kit::icons::Hourglass); });
    registry.AddImage(kForm + "Image5.bmp", kTimePanelSize, TimePanel);
    registry.AddImage(kForm + "Image6.bmp", kTextPanelSize, TextPanel);
    registry.AddImage(kForm + "IInfinity.bmp", kInfinitySize, InfinitySign);
}
