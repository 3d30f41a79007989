/*
 * Edits one note in a small window that stays on top and knows nothing of grid rows or the
 * database. The caller fills it with SetNote, shows it with ShowInFront and, on noteSaved, reads
 * the text back with Note. Line breaks are "\n" inside the editor and "\r\n" outside, and the
 * touch keyboard follows the window's activation.
 */
#include "Form2.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextCursor>
#include <QVBoxLayout>

#include "TouchKeyboard.h"

namespace report {
namespace {

constexpr int kMemoFontPixels = 21;
constexpr QSize kEditorSize(640, 360);

}  // namespace

TForm2::TForm2(TouchKeyboard& keyboard, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), keyboard_(keyboard) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Отредактируйте примечание"));
    resize(kEditorSize);

    Panel_Editor = new QWidget(this);
    Memo1 = new QPlainTextEdit(Panel_Editor);
    QFont memoFont = Memo1->font();
    memoFont.setPixelSize(kMemoFontPixels);
    Memo1->setFont(memoFont);
    BitBtn_SaveMemo = new QPushButton(QStringLiteral("Сохранить"), Panel_Editor);
    BitBtn_SaveMemo->setToolTip(QStringLiteral("Сохранить Ctrl+S"));

    auto* panelLayout = new QVBoxLayout(Panel_Editor);
    panelLayout->addWidget(Memo1);
    panelLayout->addWidget(BitBtn_SaveMemo);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel_Editor);

    connect(BitBtn_SaveMemo, &QPushButton::clicked, this, &TForm2::BitBtn_SaveMemoClick);
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &TForm2::BitBtn_SaveMemoClick);
}

// Both pair orders become a single "\n", so "a\r\nb" shows as two lines without an empty one
// between. The cursor goes to the end, ready for adding text.
void TForm2::SetNote(const QString& note) {
    QString text = note;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    Memo1->setPlainText(text);
    Memo1->moveCursor(QTextCursor::End);
}

QString TForm2::Note() const {
    QString text = Memo1->toPlainText();
    // The editor's plain text separates lines with "\n" alone, so this doubles no "\r".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TForm2::ShowInFront() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
    Memo1->setFocus();
}

void TForm2::BitBtn_SaveMemoClick() {
    // Hidden before the signal, so this topmost window does not cover a message the receiver
    // shows. The text stays in Memo1, where Note still finds it.
    hide();
    emit noteSaved();
}

bool TForm2::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        keyboard_.ShowTouchKeyboard();
    } else if (event->type() == QEvent::WindowDeactivate) {
        keyboard_.HideTouchKeyboard();
    }
    return QWidget::event(event);
}

}  // namespace report
