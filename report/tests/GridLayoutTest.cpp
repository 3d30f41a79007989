/*
 * Checks how the report grid is laid out: column widths that fill a window, title cells that carry
 * a control marker, row heights for wrapped text and the height of one cell. The width and title
 * checks are tables of cases, each table run through one parameterised test, and need no widgets.
 * The height checks build a small QTableWidget and compare with its own font metrics, since pixel
 * heights depend on the font in use.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>
#include <vector>

#include "GridLayout.h"
#include "ReportCellDelegate.h"

namespace report {
namespace {

// The fixed list holds column indexes, not widths: {0, 1, 4} leaves columns 2 and 3 to be
// stretched, and their old widths 7 and 9 do not affect the result. In the narrow case 600 - (401
// + 401 + 181) - 26 is negative, so both get 30 instead.
struct StretchCase {
    const char* name;
    std::vector<int> widths;
    std::vector<int> fixed;
    int clientWidth;
    std::vector<int> expected;
};

class StretchedWidthsTest : public ::testing::TestWithParam<StretchCase> {};

TEST_P(StretchedWidthsTest, UnlistedColumnsShareTheRest) {
    const StretchCase& c = GetParam();
    EXPECT_EQ(StretchedWidths(c.widths, c.fixed, c.clientWidth, 1), c.expected);
}

// Fixed sum 101 + 51 + 181 = 333; (1000 - 333 - 26) / 2 = 320 (truncated), plus the grid line.
INSTANTIATE_TEST_SUITE_P(
    Widths, StretchedWidthsTest,
    ::testing::Values(
        StretchCase{
            "TwoShareEvenly", {100, 50, 7, 9, 180}, {0, 1, 4}, 1000, {100, 50, 321, 321, 180}},
        StretchCase{"OneTakesAll",
                    {100, 50, 7, 9, 180},
                    {0, 1, 3, 4},
                    1000,
                    {100, 50, 1 + (1000 - 343 - 26), 9, 180}},
        StretchCase{"AllListedStayAsTheyAre", {100, 50, 7}, {0, 1, 2}, 1000, {100, 50, 7}},
        StretchCase{"NarrowWindowKeepsThemVisible",
                    {400, 400, 7, 9, 180},
                    {0, 1, 4},
                    600,
                    {400, 400, 30, 30, 180}}),
    [](const ::testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

struct TitleCase {
    const char* name;
    QString text;
    bool control;
    QString title;
};

class SplitTitleCellTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(SplitTitleCellTest, MarkerIsDroppedAndControlRecognised) {
    const TitleCell cell = SplitTitleCell(GetParam().text);
    EXPECT_EQ(cell.control, GetParam().control);
    EXPECT_EQ(cell.title.toStdString(), GetParam().title.toStdString());
}

// Most texts are built by TitleCellText and split again, so writer and reader must agree on the
// marker. A title that itself begins with "1" must keep that digit, and a text that never had a
// marker must come back whole as a plain title.
INSTANTIATE_TEST_SUITE_P(
    Titles, SplitTitleCellTest,
    ::testing::Values(
        TitleCase{"Control", TitleCellText(QStringLiteral("Мельница"), true), true,
                  QStringLiteral("Мельница")},
        TitleCase{"Plain", TitleCellText(QStringLiteral("Мельница"), false), false,
                  QStringLiteral("Мельница")},
        TitleCase{"TitleStartingWithDigit", TitleCellText(QStringLiteral("1-й уровень"), false),
                  false, QStringLiteral("1-й уровень")},
        TitleCase{"NoMarker", QStringLiteral("Мельница"), false, QStringLiteral("Мельница")},
        TitleCase{"Empty", QString(), false, QString()}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return info.param.name; });

TEST(AutoRowHeightsTest, RowsGrowToTheirWrappedTextAndNeverBelowTheDefault) {
    QTableWidget grid(3, 2);
    grid.setColumnWidth(0, 120);
    grid.setColumnWidth(1, 120);
    const int defaultHeight = grid.verticalHeader()->defaultSectionSize();
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("коротко")));
    // Both break pairs, CR LF and LF CR, count as one break each, so this text has three lines. It
    // sits in column 1 to show that the height is not taken from the first column alone.
    grid.setItem(1, 1, new QTableWidgetItem(QStringLiteral("первая\r\nвторая\n\rтретья")));
    grid.setItem(
        2, 0,
        new QTableWidgetItem(QStringLiteral("длинный текст, который не входит в узкий столбец")));

    AutoRowHeights(grid);

    const int lineHeight = QFontMetrics(grid.font()).height();
    EXPECT_EQ(grid.rowHeight(0), defaultHeight);
    EXPECT_GE(grid.rowHeight(1), 3 * lineHeight + 4);
    EXPECT_GE(grid.rowHeight(2), 2 * lineHeight + 4);
}

// Qt rewrites LF in an item's display text; the delegate must count the
// cell's own breaks, or a CR LF text takes an extra empty line.
TEST(ReportCellDelegateTest, CrLfCountsAsOneLineBreak) {
    QTableWidget grid(1, 1);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("первая\r\nвторая")));
    const ReportCellDelegate delegate;
    QStyleOptionViewItem option;
    option.font = grid.font();
    const int lineHeight = QFontMetrics(grid.font()).height();
    // Counting CR and LF as separate breaks would give three lines, which the upper limit rejects;
    // the lower limit rejects a text squeezed into one.
    const int height = delegate.sizeHint(option, grid.model()->index(0, 0)).height();
    EXPECT_GE(height, 2 * lineHeight);
    EXPECT_LT(height, 3 * lineHeight);
}

}  // namespace
}  // namespace report
