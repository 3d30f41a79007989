#pragma once
// A text label that reports presses, moves, releases and clicks (a release
// inside the label that was pressed), in the label's own coordinates.
#include <QLabel>

#include "platform/forms/Events.h"

namespace voxmenu {

class TClickLabel : public QLabel {
public:
    explicit TClickLabel(QWidget* parent = nullptr);

    forms::TMouseEvent OnMouseDown;
    forms::TMouseMoveEvent OnMouseMove;
    forms::TMouseEvent OnMouseUp;
    forms::TNotifyEvent OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace voxmenu
