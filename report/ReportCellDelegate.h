#pragma once
// Draws the report grid's cells: wrapped texts, the "контрольная" mark above
// a control record's title, and the edit button face of the last column.
#include <QStyledItemDelegate>

namespace report {

inline constexpr int kTitleColumn = 0;
inline constexpr int kTimeColumn = 1;
inline constexpr int kResultsColumn = 2;
inline constexpr int kNoteColumn = 3;
inline constexpr int kButtonColumn = 4;

// Column 0 holds a marker before the title: "1" and LF CR for a control
// record, "0" otherwise.
QString TitleCellText(const QString& exercise, bool control);

struct TitleCell {
    bool control = false;
    QString title;
};
// The marker is dropped when it is "0" or "1"; any other first character
// belongs to the title.
TitleCell SplitTitleCell(const QString& text);

class ReportCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void PaintTitle(QPainter* painter, const QStyleOptionViewItem& option,
                    const QString& text) const;
    void PaintButton(QPainter* painter, const QStyleOptionViewItem& option,
                     const QString& text) const;
};

}  // namespace report
