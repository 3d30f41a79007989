/*
 * Asks one question in a modal dialog and hands back the answer. The dialog lives on the stack,
 * and its layout takes the label, field and buttons in as children, so they are destroyed with it
 * on return.
 */
#include "KeptLabelDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wave {

std::optional<QString> AskKeptLabel(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("KeptLabelDialog"));
    dialog.setWindowTitle(QStringLiteral("В архив"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Подпись к записи (можно оставить пустой):")));
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("KeptLabel"));
    // Counts the raw text, blanks included, so the trimmed result may be shorter than the limit
    // but not longer.
    edit->setMaxLength(kKeptLabelMaxLength);
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Сохранить"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    edit->setFocus();
    // QDialog takes Esc as reject: nothing typed is kept.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Blanks alone come back as an empty string, which still counts as an answer, unlike nullopt.
    return edit->text().trimmed();
}

}  // namespace wave
