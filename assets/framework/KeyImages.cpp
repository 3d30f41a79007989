// Pictures of keys: the exercise window's on-screen key images (touch use) and
// the key caps of the on-screen keyboard.
#include <QPainterPath>
#include <string>

#include "kit/AssetRegistry.h"
#include "kit/Palette.h"
#include "kit/Shapes.h"

namespace {

const QSize kKeyImageSize{65, 33};

// A light key cap with its label; the key images stand over the picture area.
QImage KeyImage(const QString& label, const QColor& accent) {
    return kit::DrawPicture(
        kKeyImageSize,
        [&](QPainter& p, const QSize& size) {
            const QRectF cap(1.0, 1.0, size.width() - 2.0, size.height() - 2.0);
            kit::DrawBevelBox(p, cap, 5.0, kit::kCream, false, 2.0);
            // A coloured strip at the bottom edge tells the keys apart at a glance.
            p.save();
            QPainterPath clip;
            clip.addRoundedRect(cap.adjusted(1.5, 1.5, -1.5, -1.5), 4.0, 4.0);
            p.setClipPath(clip);
            p.fillRect(QRectF(cap.left(), cap.bottom() - 6.0, cap.width(), 6.0), accent);
            p.restore();
            kit::DrawText(p, cap.adjusted(0, -2, 0, -5), label, label.size() > 5 ? 13 : 15,
                          kit::kOutline, true);
        },
        QColor(40, 40, 48));
}

// Key caps of the on-screen keyboard. The keyboard paints the face colour and
// draws these transparently (the transparent colour is the bottom-left pixel),
// so everything but the rim is that colour; no smoothing, so no pixel of the rim
// blends with it.
const QColor kTransparentKey{255, 0, 255};
const QColor kRim{120, 120, 120};
const QColor kRimLight{96, 96, 96};
const QColor kRimDark{24, 24, 24};

void DrawKeyRim(QPainter& p, const QSize& size) {
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect outer(1, 1, size.width() - 3, size.height() - 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRimDark, 2));
    p.drawLine(outer.left() + 3, outer.bottom(), outer.right() - 3, outer.bottom());
    p.setPen(QPen(kRimLight, 2));
    p.drawLine(outer.left() + 3, outer.top() + 1, outer.right() - 3, outer.top() + 1);
    p.setPen(QPen(kRim, 1));
    p.drawRoundedRect(outer, 4, 4);
}

QImage KeyCap(const QSize& size) {
    return kit::DrawPicture(
        size, [](QPainter& p, const QSize& s) { DrawKeyRim(p, s); }, kTransparentKey);
}

QImage BackspaceCap(const QSize& size) {
    return kit::DrawPicture(
        size,
        [](QPainter& p, const QSize& s) {
            DrawKeyRim(p, s);
            // A silver arrow pointing left into a key outline, the usual backspace sign.
            const qreal cx = s.width() / 2.0;
            const qreal cy = s.height() / 2.0;
            QPainterPath sign;
            sign.moveTo(cx - 24, cy);
            sign.lineTo(cx - 10, cy - 13);
            sign.lineTo(cx + 22, cy - 13);
            sign.lineTo(cx + 22, cy + 13);
            sign.lineTo(cx - 10, cy + 13);
            sign.closeSubpath();
            p.setPen(QPen(QColor(192, 192, 192), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(sign);
            p.drawLine(QPointF(cx - 2, cy - 6), QPointF(cx + 10, cy + 6));
            p.drawLine(QPointF(cx - 2, cy + 6), QPointF(cx + 10, cy - 6));
        },
        kTransparentKey);
}

}  // namespace

ORVENA_ASSETS(key_images) {
    struct Key {
        const char* image;
        const char* label;
        QColor accent;
    };
    const Key keys[] = {
        {"IVkSpace", "Пробел", kit::kGreen},  {"IVkCtrlC", "Ctrl+C", kit::kBlue},
        {"IVkCtrlX", "Ctrl+X", kit::kViolet}, {"IVkEnter", "Enter", kit::kOrange},
        {"IVkDelete", "Delete", kit::kRed},   {"IVkEsc", "Esc", kit::kYellow},
    };
    for (const Key& key : keys) {
        const QString label = QString::fromUtf8(key.label);
        const QColor accent = key.accent;
        registry.AddImage(std::string("forms\\TGameForm\\") + key.image + ".bmp", kKeyImageSize,
                          [=] { return KeyImage(label, accent); });
    }

    const std::string form = "forms\\TVirtKbdForm\\";
    struct Cap {
        const char* name;
        QSize size;
    };
    const Cap caps[] = {
        {"KeyCap", {58, 58}},        // letters, digits and signs
        {"KeyCapNarrow", {37, 58}},  // cursor left and right
        {"KeyCapWide", {81, 58}},    // Shift
        {"KeySpace", {313, 58}},     // "Пробел"
        {"KeyClose", {47, 30}},      // "X"
    };
    for (const Cap& cap : caps) {
        const QSize size = cap.size;
        registry.AddImage(form + cap.name + ".bmp", size, [size] { return KeyCap(size); });
    }
    registry.AddImage(form + "KeyBackspace.bmp", {81, 58}, [] { return BackspaceCap({81, 58}); });
}
