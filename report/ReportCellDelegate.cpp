/*
 * Draws the report grid's cells: the style paints the background and selection, then the delegate
 * paints the text by column. Title cells carry a one-character marker before the exercise name;
 * TitleCellText writes it and SplitTitleCell takes it off again for painting, so the two must
 * change together. The button column gets a drawn button face, and other columns wrapped text.
 * sizeHint uses the same insets as the painting.
 */
#include "ReportCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "GridLayout.h"

namespace report {
namespace {

const QString kControlMarker = QStringLiteral("1");
const QString kPlainMarker = QStringLiteral("0");
const QString kControlWord = QStringLiteral("контрольная");
constexpr int kTextInset = 2;
constexpr int kTitleLeft = 10;
constexpr int kControlWordLeft = 5;
constexpr int kControlWordPoints = 8;
constexpr int kButtonInset = 2;
constexpr int kButtonTextLeft = 20;
constexpr int kButtonTextTop = 5;
const QColor kButtonFace(192, 192, 192);
constexpr int kWrapFlags = Qt::TextWordWrap | Qt::AlignTop;

QColor TextColor(const QStyleOptionViewItem& option) {
    const bool selected = option.state & QStyle::State_Selected;
    return option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
}

QString CellText(const QModelIndex& index) { return index.data(Qt::DisplayRole).toString(); }

QRect TextRect(const QStyleOptionViewItem& option) {
    return option.rect.adjusted(kTextInset, kTextInset, -kTextInset, 0);
}

}  // namespace

// A control title "Мельница" becomes "1", a line break and "Мельница"; a plain one becomes
// "0Мельница" with no break.
QString TitleCellText(const QString& exercise, bool control) {
    return control ? kControlMarker + QStringLiteral("\n\r") + exercise : kPlainMarker + exercise;
}

TitleCell SplitTitleCell(const QString& text) {
    TitleCell cell;
    cell.title = text;
    // Text without a marker is kept whole as the title.
    if (text.startsWith(kControlMarker) || text.startsWith(kPlainMarker)) {
        cell.control = text.startsWith(kControlMarker);
        cell.title = text.mid(1);
    }
    if (cell.control) {
        // The break after the marker puts the title on the second line.
        for (const QString& lineBreak : {QStringLiteral("\n\r"), QStringLiteral("\r\n")}) {
            // Accepts the break in either byte order and removes just one, so further breaks in
            // the title survive.
            if (cell.title.startsWith(lineBreak)) {
                cell.title = cell.title.mid(lineBreak.size());
                break;
            }
        }
    }
    return cell;
}

void ReportCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The option's text has its line breaks already rewritten for Qt's own
    // drawing; the cell's own text is what the breaks are read from.
    const QString text = CellText(index);
    // With the text cleared the style draws only the cell's background and state; otherwise the
    // text would appear twice, once from Qt and once from below.
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    // The view uses the same painter for other cells, so the font and pen set here are put back at
    // the end.
    painter->save();
    painter->setFont(background.font);
    painter->setPen(TextColor(option));
    switch (index.column()) {
        case kTitleColumn:
            PaintTitle(painter, background, text);
            break;
        case kButtonColumn:
            PaintButton(painter, background, text);
            break;
        default: {
            // Only the horizontal part is chosen here; kWrapFlags already holds the top alignment
            // and the wrapping.
            const int alignment = index.column() == kTimeColumn ? Qt::AlignHCenter : Qt::AlignLeft;
            painter->drawText(TextRect(option), kWrapFlags | alignment, DisplayLines(text));
            break;
        }
    }
    painter->restore();
}

void ReportCellDelegate::PaintTitle(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QString& text) const {
    const TitleCell cell = SplitTitleCell(text);
    QRect titleRect = option.rect.adjusted(kTitleLeft, kTextInset, -kTextInset, 0);
    if (cell.control) {
        QFont small = painter->font();
        small.setPointSize(kControlWordPoints);
        // The inner save limits the small font to the control word: after the restore, both the
        // line height below and the title use the cell's own font again.
        painter->save();
        painter->setFont(small);
        painter->drawText(option.rect.adjusted(kControlWordLeft, kTextInset, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop, kControlWord);
        painter->restore();
        // Moves the title down by one line of the cell font, clear of the control word drawn at
        // the top.
        titleRect.setTop(titleRect.top() + QFontMetrics(painter->font()).lineSpacing());
    }
    painter->drawText(titleRect, kWrapFlags | Qt::AlignLeft, DisplayLines(cell.title));
}

void ReportCellDelegate::PaintButton(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QString& text) const {
    const QRect face =
        option.rect.adjusted(kButtonInset, kButtonInset, -kButtonInset, -kButtonInset);
    painter->fillRect(face, kButtonFace);
    // White on the top and left edges and dark gray on the bottom and right make the face look
    // raised. The right and bottom lines come second and so own the shared corners.
    painter->setPen(Qt::white);
    painter->drawLine(face.topLeft(), face.topRight());
    painter->drawLine(face.topLeft(), face.bottomLeft());
    painter->setPen(Qt::darkGray);
    painter->drawLine(face.bottomLeft(), face.bottomRight());
    painter->drawLine(face.topRight(), face.bottomRight());
    // The caption is black even in a selected row, since the gray face covers the selection color.
    painter->setPen(Qt::black);
    painter->drawText(option.rect.adjusted(kButtonTextLeft, kButtonTextTop, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop, text);
}

QSize ReportCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QStyleOptionViewItem measured = option;
    initStyleOption(&measured, index);
    const QString lines = DisplayLines(CellText(index));
    const QSize text =
        QFontMetrics(measured.font).boundingRect(QRect(), Qt::AlignLeft, lines).size();
    const int left = index.column() == kTitleColumn ? kTitleLeft : kTextInset;
    // Text of 100 by 32 gives 114 by 36 in the title column and 106 by 36 elsewhere.
    return QSize(text.width() + left + 2 * kTextInset, text.height() + 2 * kTextInset);
}

}  // namespace report
