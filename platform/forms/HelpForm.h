#pragma once
// The help window: a page of a help book in a text browser with Back,
// Contents and Close, above the window that asked for it (a full-screen
// exercise too); Esc closes it and returns there. UI thread only.
#include <QDialog>
#include <QUrl>

#include "platform/system/Process.h"

class QLabel;
class QPushButton;
class QTextBrowser;

namespace forms {

class THelpForm : public QDialog {
public:
    explicit THelpForm(QWidget* parent = nullptr);

    // Shows the page; a missing page is said above the contents shown instead.
    void ShowPage(const platform::HelpPage& page);

    QPushButton* ButtonBack;
    QPushButton* ButtonContents;
    QPushButton* ButtonClose;
    QLabel* LabelNote;
    QTextBrowser* Browser;

    void ButtonContentsClick();

private:
    void UpdateTitle();

    QUrl contents_;
};

// Qt programs call this once after creating their QApplication: from then on
// platform::ShowHelp opens pages in the help window.
void InstallHelpWindow();

}  // namespace forms
