/*
 * Builds the launcher window for a test, drives it with synthetic mouse events and removes it at
 * the end. Events are sent straight to the widget, so a handler has finished when the helper
 * returns; what it queued or deferred runs in ProcessEvents.
 */
#include "support/FormFixture.h"

#include <QApplication>
#include <QMouseEvent>

namespace voxmenu::testing {
namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

// The window may have deleted itself already; the QPointer is then null and nothing is deleted
// twice.
FormFixture::~FormFixture() { delete form.data(); }

TForm1* FormFixture::MakeForm() {
    form = new TForm1(
        host, [this] { ended = true; }, signalTap);
    return form;
}

TForm1* FormFixture::ShownForm() {
    MakeForm()->ShowFullScreen();
    ProcessEvents();
    return form;
}

std::vector<std::string> FormFixture::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : messages.Messages()) texts.push_back(message.text);
    return texts;
}

// processEvents alone can leave deleteLater objects alive, so their deletion is sent explicitly.
// The last pass runs whatever that deletion posted.
void FormFixture::ProcessEvents() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void Press(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void MoveHeld(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

void MoveHover(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void Release(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void ClickOn(QWidget* widget, QPoint at) {
    Press(widget, at);
    Release(widget, at);
}

}  // namespace voxmenu::testing
