#pragma once
// The note editor: one note of the report grid, saved with "Сохранить" or
// Ctrl+S. Shown without modality, above every other window.
#include <QWidget>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace report {

class TouchKeyboard;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2(TouchKeyboard& keyboard, QWidget* parent = nullptr);

    // Notes keep CR LF line breaks, as the report expects them.
    void SetNote(const QString& note);
    QString Note() const;
    void ShowInFront();

    QWidget* Panel_Editor;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn_SaveMemo;

signals:
    // The editor is already hidden when this arrives.
    void noteSaved();

public slots:
    void BitBtn_SaveMemoClick();

protected:
    bool event(QEvent* event) override;

private:
    TouchKeyboard& keyboard_;
};

}  // namespace report
