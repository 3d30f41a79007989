/*
 * Runs a top-level window: its modal loop, its closing and the routing of its keys. ShowModal
 * blocks in a local event loop that modalLoop_ points to, and Close, hideEvent and the destructor
 * end that loop. SetModalResult and the window system's close request both go through Close, where
 * HandleClose can refuse. Keys reach HandleKeyDown either early, through an application-wide event
 * filter when key preview is on, or late, when a control has passed them on.
 */
#include "Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>

#include "Controls.h"
#include "Screen.h"

namespace forms {

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window) { setFocusPolicy(Qt::StrongFocus); }

TForm::~TForm() {
    if (modalLoop_) modalLoop_->quit();
    if (keyPreview_) qApp->removeEventFilter(this);
}

void TForm::SetColor(TColor color) { forms::SetColor(this, color); }

int TForm::ShowModal() {
    // A nested call can't start a second loop; it returns at once and leaves the running one
    // alone.
    if (modalLoop_) return kMrCancel;
    modalResult_ = kMrNone;
    setWindowModality(Qt::ApplicationModal);
    // Handlers run by show() or by the loop may delete the form. After that no member may be
    // touched, so the guard is tested before modalLoop_ is used again.
    QPointer<TForm> self(this);
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    raise();
    activateWindow();
    // HandleShow may already have set a result or hidden the form. A quit() issued before exec()
    // has no effect, so entering the loop then would block with nothing left to end it.
    if (self && modalResult_ == kMrNone && isVisible()) loop.exec(QEventLoop::DialogExec);
    if (!self) return kMrCancel;
    modalLoop_ = nullptr;
    if (isVisible()) hide();
    setWindowModality(Qt::NonModal);
    return modalResult_ == kMrNone ? kMrCancel : modalResult_;
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    if (result != kMrNone && modalLoop_) Close();
}

void TForm::Close() {
    // Stops recursion when HandleClose itself calls Close or SetModalResult; the latter then only
    // stores its result, which the outer call goes on to use.
    if (closing_) return;
    TCloseAction action = TCloseAction::Hide;
    closing_ = true;
    HandleClose(action);
    closing_ = false;
    if (action == TCloseAction::None) {
        // A refused close also drops the pending result, so a modal form keeps running as if none
        // had been set.
        modalResult_ = kMrNone;
        return;
    }
    if (modalLoop_ && modalResult_ == kMrNone) modalResult_ = kMrCancel;
    hide();
    if (modalLoop_) modalLoop_->quit();
    if (action == TCloseAction::Free) deleteLater();
}

void TForm::PlaceFullScreen() {
    if (!(windowFlags() & Qt::FramelessWindowHint)) setWindowFlag(Qt::FramelessWindowHint, true);
    setGeometry(ScreenGeometry());
}

void TForm::ShowFullScreen() {
    PlaceFullScreen();
    show();
}

void TForm::ScaleBy(int multiplier, int divisor) {
    if (divisor == 0) return;
    resize(static_cast<int>(static_cast<long long>(width()) * multiplier / divisor),
           static_cast<int>(static_cast<long long>(height()) * multiplier / divisor));
    ScaleFontBy(this, multiplier, divisor);
    ScaleChildren(this, multiplier, divisor);
}

void TForm::SetKeyPreview(bool on) {
    if (on == keyPreview_) return;
    keyPreview_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TForm::HandleKeyDown(int&, TShiftState) {}
void TForm::HandleClose(TCloseAction&) {}
void TForm::HandleShow() {}

bool TForm::DispatchKey(QKeyEvent* event) {
    int key = VirtualKeyFromQt(event->key());
    if (key == 0) return false;
    HandleKeyDown(key, ShiftStateFromQt(event->modifiers()));
    // Only a change to 0 counts, and it means the key was swallowed; any other new value is not
    // passed on.
    return key == 0;
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // A key a control passed on after the preview was already handled.
    if (!previewing_ && VirtualKeyFromQt(event->key()) != 0) {
        DispatchKey(event);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    // Events sent to the form itself are left to keyPressEvent, or its handler would run twice for
    // one key.
    if (previewing_ || event->type() != QEvent::KeyPress || watched == this || !isVisible())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (DispatchKey(keyEvent)) return true;
    // The control gets the key now; the form must not see it a second time.
    previewing_ = true;
    // This send passes through the application filter again; previewing_ lets it through there and
    // also keeps keyPressEvent from dispatching it if the control ignores it.
    QCoreApplication::sendEvent(watched, event);
    previewing_ = false;
    event->accept();  // stops the propagation to the form
    return true;
}

void TForm::closeEvent(QCloseEvent* event) {
    // Ignored so that Qt doesn't hide the window by itself; Close decides that after asking
    // HandleClose.
    event->ignore();
    Close();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) HandleShow();
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A modal window hidden directly still ends its loop, or the caller would wait forever.
    if (modalLoop_ && !event->spontaneous()) {
        if (modalResult_ == kMrNone) modalResult_ = kMrCancel;
        modalLoop_->quit();
    }
}

}  // namespace forms
