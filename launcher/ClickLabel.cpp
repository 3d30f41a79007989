/*
 * Qt mouse events become optional callbacks in whole pixels, and each event is accepted so that it
 * does not travel on to the parent widget.
 */
#include "ClickLabel.h"

#include <QMouseEvent>

namespace voxmenu {
namespace {

forms::TShiftState ShiftOf(const QMouseEvent* event) {
    return forms::ShiftStateFromQt(event->modifiers());
}

}  // namespace

// Without tracking, Qt reports moves only while a button is held, and hovering would go unnoticed.
TClickLabel::TClickLabel(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

void TClickLabel::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(event->button(), ShiftOf(event), at.x(), at.y());
    event->accept();
}

void TClickLabel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(ShiftOf(event), at.x(), at.y());
    event->accept();
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseUp) OnMouseUp(event->button(), ShiftOf(event), at.x(), at.y());
    // OnMouseUp has already run here, so a drag is over before its click is handled.
    if (event->button() == Qt::LeftButton && rect().contains(at) && OnClick) OnClick();
    event->accept();
}

}  // namespace voxmenu
