#pragma once
// Column widths and row heights of the report grid.
#include <QString>
#include <vector>

class QTableWidget;

namespace report {

// Cell texts break lines with CR LF or LF CR; Qt draws and measures LF.
QString DisplayLines(const QString& text);

// The unlisted columns share what the listed ones leave of the client width.
std::vector<int> StretchedWidths(const std::vector<int>& widths,
                                 const std::vector<int>& fixedColumns, int clientWidth,
                                 int gridLineWidth);

void StretchColumns(QTableWidget& grid, const std::vector<int>& fixedColumns);

// Every data row as tall as its tallest wrapped cell text, never lower than
// the default row height.
void AutoRowHeights(QTableWidget& grid);

}  // namespace report
