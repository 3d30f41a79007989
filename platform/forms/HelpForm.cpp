/*
 * Shows help pages in a text browser window and installs itself as the presenter for help
 * requests. A request reaches the lambda in InstallHelpWindow, which finds or creates the window
 * and hands the page to ShowPage. From there the browser does the navigation: its signals enable
 * the Back button and refresh the title. contents_ remembers the contents page of the latest
 * request for the Contents button.
 */
#include "HelpForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace forms {
namespace {

constexpr const char* kTitle = "Справка";
const QSize kDesignSize(760, 560);
constexpr int kTextPixels = 16;

QPushButton* MakeButton(const char* text, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // of them.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

THelpForm::THelpForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
    // Closing deletes the window, so it has to be created with new and pointers to it must be
    // guarded.
    setAttribute(Qt::WA_DeleteOnClose);
    ButtonBack = MakeButton("← Назад", this);
    ButtonContents = MakeButton("Содержание", this);
    ButtonClose = MakeButton("Закрыть", this);
    LabelNote = new QLabel(this);
    LabelNote->setWordWrap(true);
    LabelNote->setStyleSheet(QStringLiteral("background:#fff1c2; padding:6px; color:#800000"));
    LabelNote->hide();
    Browser = new QTextBrowser(this);
    Browser->setOpenExternalLinks(false);
    QFont text = Browser->font();
    text.setPixelSize(kTextPixels);
    Browser->setFont(text);

    auto* bar = new QHBoxLayout;
    bar->addWidget(ButtonBack);
    bar->addWidget(ButtonContents);
    bar->addStretch();
    bar->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(LabelNote);
    layout->addWidget(Browser, 1);

    // Nothing has been visited yet; backwardAvailable switches the button from here on.
    ButtonBack->setEnabled(false);
    connect(ButtonBack, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(Browser, &QTextBrowser::backwardAvailable, ButtonBack, &QPushButton::setEnabled);
    connect(ButtonContents, &QPushButton::clicked, this, &THelpForm::ButtonContentsClick);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
        // While the note stands above the contents page the title is left to ShowPage, which sets
        // it itself. isHidden() is used because a label in a window not yet shown counts as not
        // visible even when it isn't hidden.
        if (Browser->source() != contents_ || LabelNote->isHidden()) UpdateTitle();
    });

    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : kDesignSize;
    // Takes at most nine tenths of the free screen area: on 800 x 600 the window becomes 720 x
    // 540, while on 1920 x 1080 it keeps 760 x 560.
    resize(kDesignSize.boundedTo(available * 9 / 10));
}

void THelpForm::ShowPage(const platform::HelpPage& page) {
    // Set before the browser loads the page, because the sourceChanged handler compares the new
    // source with it.
    contents_ = QUrl::fromLocalFile(QString::fromStdString(page.contents));
    const bool missing = !page.missingPage.empty();
    LabelNote->setVisible(missing);
    if (missing) {
        LabelNote->setText(QString::fromUtf8("Страница «%1» в справке не найдена. Показано "
                                             "содержание справки.")
                               .arg(QString::fromStdString(page.missingPage)));
    }
    Browser->setSource(QUrl::fromLocalFile(QString::fromStdString(page.page)));
    UpdateTitle();
}

void THelpForm::ButtonContentsClick() {
    // Hidden first, so that the sourceChanged handler sees no note and updates the title.
    LabelNote->hide();
    Browser->setSource(contents_);
}

void THelpForm::UpdateTitle() {
    // A page without a title of its own leaves just the general one, with no dangling dash.
    const QString page = Browser->documentTitle();
    setWindowTitle(page.isEmpty() ? QString::fromUtf8(kTitle)
                                  : QString::fromUtf8(kTitle) + QStringLiteral(" — ") + page);
}

void InstallHelpWindow() {
    platform::SetHelpPresenter([](const platform::HelpPage& page) {
        // Shared by all requests; it turns null once the closed window has been deleted, and the
        // next request builds a new one.
        static QPointer<THelpForm> window;
        // Above the window that asks, which may be a modal exercise: a
        // window of its own would not take input while that one runs.
        QWidget* asking = QApplication::activeModalWidget();
        if (asking == nullptr) asking = QApplication::activeWindow();
        if (window && window->parentWidget() != asking) window->close();
        if (!window) window = new THelpForm(asking);
        window->ShowPage(page);
        window->show();
        window->raise();
        window->activateWindow();
        return true;
    });
}

}  // namespace forms
