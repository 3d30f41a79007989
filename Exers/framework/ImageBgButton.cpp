/*
 * Paints the button in layers: a flat face, then the picture, then the caption on top. The setters
 * only store a value and ask for a repaint, and paintEvent works everything out anew from those
 * values and the button's state.
 */
#include "framework/ImageBgButton.h"

#include <QFontMetrics>
#include <QPainter>

TImageBgButton::TImageBgButton(QWidget* owner) : forms::TSpeedButton(owner) {}

void TImageBgButton::SetMyGlyph(const forms::TBitmap& glyph) {
    myGlyph = glyph;
    myGlyph.SetTransparent(true);
    update();
}

void TImageBgButton::SetMyText(const QString& text) {
    myText = text;
    update();
}

void TImageBgButton::SetReleaseColor(forms::TColor color) {
    releaseColor = color;
    update();
}

void TImageBgButton::SetPressedColor(forms::TColor color) {
    pressedColor = color;
    update();
}

void TImageBgButton::SetOverColor(forms::TColor color) {
    overColor = color;
    update();
}

void TImageBgButton::SetStretch(bool on) {
    stretch = on;
    update();
}

int TImageBgButton::FrameCount() const {
    const int w = myGlyph.Width();
    const int h = myGlyph.Height();
    // A 96 x 24 strip gives 4 frames, a 100 x 24 one gives 1. The height test comes first because
    // an empty picture would divide by zero.
    return (h > 0 && w % h == 0) ? w / h : 1;
}

int TImageBgButton::FrameIndex() const {
    const int index = static_cast<int>(State());
    // A state without a frame of its own shows the first one.
    return index < FrameCount() ? index : 0;
}

void TImageBgButton::PaintGlyph(QPainter& painter) const {
    const QImage image = myGlyph.PaintImage();
    if (stretch) {
        // The whole strip, each frame as wide as the face, shifted so the
        // chosen frame covers the face.
        const int frames = FrameCount();
        // With 4 frames, a face 40 wide and frame 2, the strip is 160 wide and starts at -80, so
        // frame 2 lies on 0 to 39.
        const QRect strip(-width() * FrameIndex(), 0, frames * width(), height());
        painter.drawImage(strip, image);
    } else {
        painter.drawImage((width() - image.width()) / 2, (height() - image.height()) / 2, image);
    }
}

void TImageBgButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor fontColor = palette().color(QPalette::ButtonText);
    painter.setPen(fontColor);
    painter.setFont(font());
    const bool down =
        State() == forms::TButtonState::Down || State() == forms::TButtonState::Exclusive;
    painter.fillRect(rect(), forms::ToQColor(down ? pressedColor : releaseColor));
    if (!myGlyph.Empty()) PaintGlyph(painter);
    // A caption of "0" counts as none.
    if (!myText.isEmpty() && myText != "0") {
        const QFontMetrics metrics(font());
        const int x = (width() - metrics.horizontalAdvance(myText)) / 2;
        const int y = (height() - metrics.height()) / 2;
        // Qt places text by its baseline, hence the ascent added to the top edge.
        painter.drawText(x, y + metrics.ascent(), myText);
    }
}
