/*
 * Wraps a plain-text editor with line operations and assignable handlers. Each handler is optional
 * and is tested before the call. Key presses go to OnKeyDown before the editor, while clicks and
 * focus changes are reported after the editor has processed them.
 */
#include "Memo.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace forms {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // textChanged also fires for changes made by code, so SetText, AddLine and DeleteLine can
    // reach OnChange too.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange) OnChange();
    });
}

// An empty document still holds one block, which would otherwise count as a line.
int TMemo::LineCount() const { return toPlainText().isEmpty() ? 0 : document()->blockCount(); }

void TMemo::DeleteLine(int index) {
    const QTextBlock block = document()->findBlockByNumber(index);
    if (!block.isValid()) return;
    QTextCursor cursor(document());
    const int blockEnd = block.position() + block.length() - 1;
    if (index > 0) {
        // The line goes with the line break before it.
        const QTextBlock previous = block.previous();
        cursor.setPosition(previous.position() + previous.length() - 1);
        cursor.setPosition(blockEnd, QTextCursor::KeepAnchor);
    } else {
        // The first line has no break before it, so the one after it goes instead. If it is the
        // only line, just its text is removed.
        cursor.setPosition(block.position());
        cursor.setPosition(block.next().isValid() ? block.next().position() : blockEnd,
                           QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
}

void TMemo::AddLine(const QString& line) {
    appendPlainText(line);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown) {
        int key = VirtualKeyFromQt(event->key());
        if (key != 0) {
            OnKeyDown(key, ShiftStateFromQt(event->modifiers()));
            // The handler swallowed the key, so the editor must not insert or act on it.
            if (key == 0) {
                event->accept();
                return;
            }
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    if (OnClick) OnClick();
}

void TMemo::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (OnEnter) OnEnter();
}

void TMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (OnExit) OnExit();
}

}  // namespace forms
