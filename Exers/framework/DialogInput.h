#pragma once
// What the two tuning dialogs share: numbers read from their edits, the
// on-screen keyboard for an edit on a touch screen, and their registration
// for the tools. UI thread only.
#include <QString>
#include <cstdint>

#include "platform/forms/FormRegistry.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRect;
class QWidget;

namespace forms {
class TForm;
}

namespace vox {

// A fixed-size dialog window with its Arial font.
void SetUpDialog(forms::TForm* dialog, const char* name, const QString& caption, int width,
                 int height, int fontPixels);
// A push button named as the designer named it, not taking Enter for itself.
QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& caption,
                              const QRect& place);

// The text as a whole number (blanks around it allowed), else fallback.
int32_t IntegerOr(const QString& text, int32_t fallback);

// The line offering what the lesson archive remembers of the learner
// ("С прошлого занятия: ...") and its "Взять" button at the line's right end.
struct RememberedOffer {
    QLabel* label = nullptr;
    QPushButton* take = nullptr;
};
RememberedOffer MakeRememberedOffer(QWidget* parent, const QRect& line, int buttonWidth);
// The remembered value with the button, else the archive's problem alone,
// else nothing at all.
void ShowRememberedOffer(const RememberedOffer& offer, const QString& remembered,
                         const QString& problem);

// In on-screen input mode: the on-screen keyboard edits the edit's text,
// placed as the calling exercise window places it (left edge of its 4:3 area,
// bottom of its 600-line design height, scaled by its vertical factor); the
// focus then goes to focusAfter, so the edit does not open it again. True
// when the keyboard was left with its Enter key: the caller accepts its dialog.
bool EditOnScreen(QLineEdit* edit, QWidget* focusAfter, int layout, const QString& prompt,
                  double scaleY, int32_t centerLeft);

}  // namespace vox

// Registers a tuning dialog for the tools, which show it as its showing
// prepares it, without the modal loop.
#define ORVENA_REGISTER_TUNING_DIALOG(Class)                        \
    static const forms::FormRegistration Class##Registration(       \
        #Class, [] { return static_cast<QWidget*>(new Class()); },  \
        [](QWidget* form) {                                         \
            static_cast<Class*>(form)->PrepareShowing(1.0, 1.0, 0); \
            form->show();                                           \
            return true;                                            \
        })
