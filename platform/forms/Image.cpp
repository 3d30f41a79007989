#include "Image.h"

#include <QMouseEvent>
#include <QPainter>

namespace forms {
namespace {
Qt::MouseButton ButtonOf(const QMouseEvent* event) { return event->button(); }

// What to repaint for a change: its parts, or the box around them when they
// fill half of it or more; Qt copies a plain box faster than a box clipped
// to parts.
QRegion RepaintArea(const QRegion& changed) {
    if (changed.rectCount() <= 1) return changed;
    const QRect box = changed.boundingRect();
    qint64 covered = 0;
    for (const QRect& part : changed) covered += qint64(part.width()) * part.height();
    if (covered * 2 >= qint64(box.width()) * box.height()) return box;
    return changed;
}
}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    picture_.SetOnChange([this](const QRegion& changed) { PictureChanged(changed); });
}

void TImage::PictureChanged(const QRegion& changed) {
    UpdateOpaque();
    if (stretch_)
        update();
    else
        update(RepaintArea(changed));
}

void TImage::UpdateOpaque() {
    // What the picture covers hides the controls behind it: they need no
    // repainting when only the picture changes.
    const bool covers =
        !picture_.Empty() && !picture_.Transparent() &&
        (stretch_ || (picture_.Width() >= width() && picture_.Height() >= height()));
    if (testAttribute(Qt::WA_OpaquePaintEvent) != covers)
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void TImage::resizeEvent(QResizeEvent* event) {
    UpdateOpaque();
    QWidget::resizeEvent(event);
}

TCanvas& TImage::Canvas() {
    if (picture_.Empty()) picture_.SetSize(width(), height());
    return picture_.Canvas();
}

void TImage::SetPicture(const TBitmap& bitmap) {
    picture_ = bitmap;
    UpdateOpaque();
    update();
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    UpdateOpaque();
    update();
}

void TImage::SetTransparent(bool transparent) {
    picture_.SetTransparent(transparent);
    UpdateOpaque();
    update();
}

void TImage::paintEvent(QPaintEvent* event) {
    if (picture_.Empty()) return;
    QPainter painter(this);
    const QImage image = picture_.PaintImage();
    if (stretch_) {
        painter.drawImage(rect(), image);
    } else {
        // Part by part: the box around a frame's changes can be most of the
        // window when only a few lights in it changed.
        for (const QRect& part : event->region()) {
            const QRect area = part & image.rect();
            if (area.isEmpty()) continue;
            // Clipped to one rectangle Qt copies the part straight; under a
            // clip of several it blends row by row on its pooled threads.
            painter.setClipRect(area);
            painter.drawImage(area.topLeft(), image, area);
        }
    }
}

void TImage::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(ButtonOf(event), ShiftStateFromQt(event->modifiers()),
                    event->position().toPoint().x(), event->position().toPoint().y());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseUp) OnMouseUp(ButtonOf(event), ShiftStateFromQt(event->modifiers()), at.x(), at.y());
    if (OnClick && event->button() == Qt::LeftButton && rect().contains(at)) OnClick();
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(ShiftStateFromQt(event->modifiers()), at.x(), at.y());
}

}  // namespace forms
