#pragma once
// The contours of the chosen recordings (one, or two to compare) with the
// cursor of the one that plays. UI thread only.
#include <QWidget>
#include <optional>
#include <vector>

#include "ContourCompare.h"

namespace report {

class TContourView : public QWidget {
    Q_OBJECT
public:
    explicit TContourView(QWidget* parent = nullptr);

    void SetTraces(std::vector<ContourTrace> traces);
    const std::vector<ContourTrace>& Traces() const { return traces_; }
    // In the first trace's own time; nothing hides the cursor.
    void SetCursor(std::optional<double> ms);
    std::optional<double> Cursor() const { return cursorMs_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ContourTrace> traces_;
    std::optional<double> cursorMs_;
};

}  // namespace report
