/*
 * Gives the tuning dialogs their common window setup, buttons, remembered-value line and on-screen
 * text entry. The offer is created hidden and shown or hidden again by ShowRememberedOffer.
 * EditOnScreen blocks until its keyboard closes, writes the text back and leaves it to the caller
 * to act on Enter.
 */
#include "framework/DialogInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/GameForm.h"
#include "framework/VirtKbdForm.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vox {

// Sizes are design pixels; the dialog is scaled later, when its controls exist.
void SetUpDialog(forms::TForm* dialog, const char* name, const QString& caption, int width,
                 int height, int fontPixels) {
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->SetCaption(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(width, height);
    dialog->setFont(forms::MakeFont(QStringLiteral("Arial"), fontPixels));
}

QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& caption,
                              const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

// Empty text, a fraction such as "1,5" and a number too large for an int all give fallback; " 12 "
// gives 12.
int32_t IntegerOr(const QString& text, int32_t fallback) {
    bool ok = false;
    const int32_t value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

RememberedOffer MakeRememberedOffer(QWidget* parent, const QRect& line, int buttonWidth) {
    constexpr int kGap = 8;
    RememberedOffer offer;
    offer.label = new QLabel(parent);
    offer.label->setObjectName(QStringLiteral("LabelRemembered"));
    // For a line at x = 12, 600 wide, with a button of 90, the label takes 12 ... 513 and the
    // button starts at 522, leaving the gap of 8.
    offer.label->setGeometry(line.x(), line.y(), line.width() - buttonWidth - kGap, line.height());
    offer.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    offer.take =
        MakeDialogButton(parent, "BtnTakeRemembered", QStringLiteral("Взять"),
                         {line.right() + 1 - buttonWidth, line.y(), buttonWidth, line.height()});
    offer.label->hide();
    offer.take->hide();
    return offer;
}

void ShowRememberedOffer(const RememberedOffer& offer, const QString& remembered,
                         const QString& problem) {
    // A remembered value hides the problem text. The button follows the value alone, so a problem
    // is shown without anything to take.
    offer.label->setText(remembered.isEmpty() ? problem : remembered);
    offer.label->setVisible(!offer.label->text().isEmpty());
    offer.take->setVisible(!remembered.isEmpty());
}

bool EditOnScreen(QLineEdit* edit, QWidget* focusAfter, int layout, const QString& prompt,
                  double scaleY, int32_t centerLeft) {
    if (!TGameForm::onScreenInput) return false;
    TVirtKbdForm keyboard(edit->window(), layout, edit->text(), prompt);
    // Read before scaling, because it serves as the divisor: at scaleY 1.5 a width of 800 scales
    // by 1200 / 800.
    const int width = keyboard.width();
    keyboard.ScaleBy(static_cast<int>(width * scaleY), width);
    // Uses the height after scaling, so the keyboard's lower edge meets the bottom of the design
    // area, 900 at scaleY 1.5.
    keyboard.move(centerLeft, static_cast<int>(600 * scaleY) - keyboard.height());
    const bool entered = keyboard.ShowModal() == forms::kMrOk;
    focusAfter->setFocus();
    // Written back however the keyboard was left; only the return value tells Enter apart.
    edit->setText(keyboard.EditedText());
    return entered;
}

}  // namespace vox
