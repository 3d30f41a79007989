#include "Image.h"

#include <QMouseEvent>
#include <QPainter>

namespace forms {
namespace {
Qt::MouseButton ButtonOf(const QMouseEvent* event) { return event->button(); }
}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    picture_.SetOnChange([this] { update(); });
}

TCanvas& TImage::Canvas() {
    if (picture_.Empty()) picture_.SetSize(width(), height());
    return picture_.Canvas();
}

void TImage::SetPicture(const TBitmap& bitmap) {
    picture_ = bitmap;
    update();
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void TImage::SetTransparent(bool transparent) {
    picture_.SetTransparent(transparent);
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (picture_.Empty()) return;
    QPainter painter(this);
    const QImage image = picture_.PaintImage();
    if (stretch_)
        painter.drawImage(rect(), image);
    else
        painter.drawImage(0, 0, image);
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
