/*
 * Draws a flat button and turns mouse presses and releases into clicks. A left press sets
 * pressed_; a release inside the button leads to Click, which settles the group state through
 * SetDown and then runs OnClick. State reduces the enabled, pressed_ and down_ flags to one look,
 * from which paintEvent picks the glyph frame and the offset. Changes of look end in update, so
 * the painting itself happens later, from the event loop.
 */
#include "SpeedButton.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "Color.h"

namespace forms {

TSpeedButton::TSpeedButton(QWidget* parent) : QWidget(parent) {
    glyph_.SetTransparent(true);
    // Callers can draw on the glyph through Glyph(), which must repaint the button too.
    glyph_.SetOnChange([this](const QRegion&) { update(); });
    setFocusPolicy(Qt::NoFocus);
}

void TSpeedButton::SetGlyph(const TBitmap& glyph) {
    glyph_ = glyph;
    // The assigned bitmap may be opaque, so transparency is set again after the assignment.
    glyph_.SetTransparent(true);
    update();
}

void TSpeedButton::SetNumGlyphs(int count) {
    numGlyphs_ = std::clamp(count, 1, 4);
    update();
}

void TSpeedButton::SetDown(bool down) {
    // Only grouped buttons stay down.
    if (groupIndex_ == 0) down = false;
    if (down == down_) return;
    down_ = down;
    if (down_) ReleaseGroupPeers();
    update();
}

void TSpeedButton::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

TButtonState TSpeedButton::State() const {
    // The first match wins: a held button that is also down in its group shows Down, not
    // Exclusive.
    if (!isEnabled()) return TButtonState::Disabled;
    if (pressed_) return TButtonState::Down;
    if (down_) return TButtonState::Exclusive;
    return TButtonState::Up;
}

void TSpeedButton::Click() {
    // Clicking a down button without AllowAllUp asks for down again; SetDown then returns early,
    // but OnClick still runs.
    if (groupIndex_ != 0) SetDown(!(down_ && allowAllUp_));
    if (OnClick) OnClick();
}

void TSpeedButton::ReleaseGroupPeers() {
    if (!parentWidget()) return;
    for (QObject* child : parentWidget()->children()) {
        auto* peer = dynamic_cast<TSpeedButton*>(child);
        if (peer && peer != this && peer->groupIndex_ == groupIndex_ && peer->down_) {
            peer->down_ = false;
            peer->update();
        }
    }
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TButtonState state = State();
    const bool sunk = state == TButtonState::Down || state == TButtonState::Exclusive;
    if (glyph_.Empty() && !caption_.isEmpty()) {
        painter.fillRect(rect(), ToQColor(kClBtnFace));
        painter.setPen(ToQColor(sunk ? kClGray : kClWhite));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(ToQColor(sunk ? kClWhite : kClGray));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    const int offset = sunk ? 1 : 0;
    if (!glyph_.Empty()) {
        const int frameWidth = glyph_.Width() / numGlyphs_;
        int index = static_cast<int>(state);
        // With 2 frames, Down (2) falls back to frame 0. With 4 frames in a glyph 64 wide,
        // Exclusive (3) reads from x = 16 * 3 = 48.
        if (index >= numGlyphs_) index = 0;
        const QImage image = glyph_.PaintImage();
        const QRect source(frameWidth * index, 0, frameWidth, glyph_.Height());
        const QPoint at((width() - frameWidth) / 2 + offset,
                        (height() - glyph_.Height()) / 2 + offset);
        painter.drawImage(at, image, source);
    }
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect().translated(offset, offset), Qt::AlignCenter, caption_);
    }
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        update();
    }
    if (OnMouseDown) {
        const QPoint at = event->position().toPoint();
        OnMouseDown(event->button(), ShiftStateFromQt(event->modifiers()), at.x(), at.y());
    }
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool wasPressed = pressed_ && event->button() == Qt::LeftButton;
    if (wasPressed) {
        pressed_ = false;
        update();
    }
    if (OnMouseUp) OnMouseUp(event->button(), ShiftStateFromQt(event->modifiers()), at.x(), at.y());
    // Comes last, so OnClick runs with pressed_ cleared and after OnMouseUp. A release outside the
    // button clicks nothing.
    if (wasPressed && rect().contains(at)) Click();
}

void TSpeedButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

}  // namespace forms
