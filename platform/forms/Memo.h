#pragma once
// Memo: a plain-text editor whose key handler gets virtual-key codes and which
// reports clicks, focus in and focus out.
#include <QPlainTextEdit>

#include "Events.h"

namespace forms {

class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget* parent = nullptr);

    QString Text() const { return toPlainText(); }
    void SetText(const QString& text) { setPlainText(text); }
    int LineCount() const;
    void DeleteLine(int index);
    // Appends a line and scrolls to the end.
    void AddLine(const QString& line);

    TNotifyEvent OnChange;
    TNotifyEvent OnClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace forms
