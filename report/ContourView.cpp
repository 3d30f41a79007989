/*
 * A white widget that keeps the traces and the cursor last given to it and paints from them: a
 * setter stores its value and schedules a repaint.
 */
#include "ContourView.h"

#include <QPainter>

namespace report {

TContourView::TContourView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void TContourView::SetTraces(std::vector<ContourTrace> traces) {
    traces_ = std::move(traces);
    // The old cursor was a time in the former first trace, so it means nothing on the new ones.
    cursorMs_.reset();
    update();
}

void TContourView::SetCursor(std::optional<double> ms) {
    cursorMs_ = ms;
    update();
}

void TContourView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (traces_.empty()) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Выберите запись, чтобы увидеть её контур, или две, "
                                        "чтобы сравнить их"));
        return;
    }
    PaintContours(painter, rect(), traces_, cursorMs_);
}

}  // namespace report
