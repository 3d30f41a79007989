#pragma once
// Top-level window of the exercise library: modal showing with a modal result,
// close handling (hide by default, so it can be shown again with its state),
// full-screen borderless placement, scaling, and key handlers that receive
// virtual-key codes.
#include <QWidget>

#include "Color.h"
#include "VirtualKeys.h"

class QEventLoop;

namespace forms {

constexpr int kMrNone = 0;
constexpr int kMrOk = 1;
constexpr int kMrCancel = 2;

enum class TCloseAction { None, Hide, Free };

class TForm : public QWidget {
public:
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    void SetColor(TColor color);
    void SetClientSize(int width, int height) { resize(width, height); }

    // Shows the window and runs its own event loop until it closes; returns
    // the modal result (kMrCancel when closed without one).
    int ShowModal();
    bool IsModal() const { return modalLoop_ != nullptr; }
    int ModalResult() const { return modalResult_; }
    // A non-zero result closes a modal window.
    void SetModalResult(int result);

    // Asks HandleClose, then hides (or frees) the window and ends a modal loop.
    void Close();

    // Frameless and over the whole screen, also where no window manager runs.
    void ShowFullScreen();
    void PlaceFullScreen();

    // Scales the client size and every child (positions, sizes, fonts).
    void ScaleBy(int multiplier, int divisor);

    // With key preview the form's key handler sees keys before its controls.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on);

protected:
    // Override points of the window classes.
    virtual void HandleKeyDown(int& key, TShiftState shift);
    virtual void HandleClose(TCloseAction& action);
    virtual void HandleShow();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool DispatchKey(QKeyEvent* event);

    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = kMrNone;
    bool keyPreview_ = false;
    bool closing_ = false;
    bool previewing_ = false;
};

}  // namespace forms
