/*
 * Fits the columns of a table widget to its viewport and its rows to their wrapped texts.
 * StretchColumns collects the current widths, lets StretchedWidths do the arithmetic on plain
 * numbers and writes the result back. AutoRowHeights wraps each text at its column's current
 * width, so the heights hold only for the widths set before it runs. Nothing is kept between
 * calls.
 */
#include "GridLayout.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

namespace report {
namespace {

// Room the original layout keeps free at the right edge.
constexpr int kRightReserve = 26;
constexpr int kMinStretchedWidth = 30;
constexpr int kCellPadding = 4;
constexpr int kGridLineWidth = 1;

bool Contains(const std::vector<int>& columns, int column) {
    return std::find(columns.begin(), columns.end(), column) != columns.end();
}

}  // namespace

QString DisplayLines(const QString& text) {
    QString lines = text;
    // The pairs go first: replacing a lone CR earlier would turn one CR LF into two line breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

std::vector<int> StretchedWidths(const std::vector<int>& widths,
                                 const std::vector<int>& fixedColumns, int clientWidth,
                                 int gridLineWidth) {
    std::vector<int> result = widths;
    int fixedSum = 0;
    int unlisted = 0;
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        if (Contains(fixedColumns, column)) {
            fixedSum += widths[column] + gridLineWidth;
        } else {
            ++unlisted;
        }
    }
    if (unlisted == 0) {
        return result;
    }
    // At least one column is unlisted here, so the division is defined. With a client width of
    // 800, a grid line of 1, one listed column of 100 and two unlisted ones, each gets 1 + (800 -
    // 101 - 26) / 2 = 337.
    const int share = gridLineWidth + (clientWidth - fixedSum - kRightReserve) / unlisted;
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        if (!Contains(fixedColumns, column)) {
            // A window narrower than the fixed columns still shows the others.
            result[column] = std::max(share, kMinStretchedWidth);
        }
    }
    return result;
}

void StretchColumns(QTableWidget& grid, const std::vector<int>& fixedColumns) {
    std::vector<int> widths;
    for (int column = 0; column < grid.columnCount(); ++column) {
        widths.push_back(grid.columnWidth(column));
    }
    const std::vector<int> stretched =
        StretchedWidths(widths, fixedColumns, grid.viewport()->width(), kGridLineWidth);
    for (int column = 0; column < grid.columnCount(); ++column) {
        grid.setColumnWidth(column, stretched[column]);
    }
}

void AutoRowHeights(QTableWidget& grid) {
    const QFontMetrics metrics(grid.font());
    // The padding is taken off here and added back in setRowHeight, so a row without text gets the
    // default height.
    const int minimum = grid.verticalHeader()->defaultSectionSize() - kCellPadding;
    for (int row = 0; row < grid.rowCount(); ++row) {
        int tallest = minimum;
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QTableWidgetItem* item = grid.item(row, column);
            if (item == nullptr || item->text().isEmpty()) {
                continue;
            }
            // The width stays at least 1 for very narrow columns; the huge height keeps the
            // wrapped text from being limited downwards.
            const QRect room(0, 0, std::max(1, grid.columnWidth(column) - kCellPadding), 1 << 20);
            const int height =
                metrics.boundingRect(room, Qt::TextWordWrap, DisplayLines(item->text())).height();
            tallest = std::max(tallest, height);
        }
        grid.setRowHeight(row, tallest + kCellPadding);
    }
}

}  // namespace report
