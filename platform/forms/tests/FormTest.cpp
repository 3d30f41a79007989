/*
 * Runs forms and message boxes through their real modal loops and checks how they end, scale and
 * pass on keys. A modal call blocks the test, so the steps that act on the open window are queued
 * beforehand and run inside its loop. The screen size override and the message presenter outlive a
 * single test, so the tests that set them also put them back.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/forms/QtMessagePresenter.h"
#include "platform/forms/Screen.h"
#include "platform/system/MessageService.h"

namespace forms {
namespace {

// Stands in for a concrete form: it answers close requests with a preset action, counts them, and
// logs the keys it is offered. It swallows F10 by zeroing the key, so a test can tell a blocked
// key from one that passes.
class ProbeForm : public TForm {
public:
    TCloseAction closeAction = TCloseAction::Hide;
    int closeCalls = 0;
    std::vector<int> keys;

protected:
    void HandleClose(TCloseAction& action) override {
        ++closeCalls;
        action = closeAction;
    }
    void HandleKeyDown(int& key, TShiftState) override {
        keys.push_back(key);
        if (key == kVkF10) key = 0;
    }
};

// Queues the action for the next turn of the event loop. Call it before the blocking call that
// starts that loop; locals captured by reference are then still alive when the action runs.
void Later(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

TEST(ModalForms, ShowModalReturnsTheResultThatEndedIt) {
    struct Case {
        const char* name;
        std::function<void(ProbeForm&)> end;
        int expected;
    };
    const Case cases[] = {
        {"modal result", [](ProbeForm& f) { f.SetModalResult(kMrOk); }, kMrOk},
        {"close", [](ProbeForm& f) { f.Close(); }, kMrCancel},
        {"hidden directly", [](ProbeForm& f) { f.hide(); }, kMrCancel},
        {"window closed", [](ProbeForm& f) { f.close(); }, kMrCancel},
    };
    for (const Case& c : cases) {
        ProbeForm form;
        Later([&] { c.end(form); });
        EXPECT_EQ(form.ShowModal(), c.expected) << c.name;
        EXPECT_FALSE(form.isVisible()) << c.name;
        EXPECT_FALSE(form.IsModal()) << c.name;
    }
}

TEST(ModalForms, CloseRefusedByTheHandlerKeepsTheWindowOpen) {
    ProbeForm form;
    form.closeAction = TCloseAction::None;
    Later([&] {
        form.Close();
        // The refused close leaves the modal loop running and the result at kMrNone, so the same
        // action can go on to end it properly.
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModalResult(), kMrNone);
        form.closeAction = TCloseAction::Hide;
        form.SetModalResult(7);
    });
    EXPECT_EQ(form.ShowModal(), 7);
    // One call comes from the refused Close and one from SetModalResult, which therefore also asks
    // the close handler.
    EXPECT_EQ(form.closeCalls, 2);
}

TEST(ModalForms, AHiddenFormShownAgainKeepsItsState) {
    ProbeForm form;
    auto* label = new QLabel("первый", &form);
    Later([&] {
        label->setText("второй");
        form.Close();
    });
    form.ShowModal();
    Later([&] {
        EXPECT_EQ(label->text(), "второй");
        form.Close();
    });
    form.ShowModal();
    // A single label shows that the second showing reused the existing children instead of
    // building them again.
    EXPECT_EQ(form.findChildren<QLabel*>().size(), 1);
}

TEST(FullScreen, CoversTheScreenWithoutAFrame) {
    SetScreenSizeOverride(1024, 768);
    ProbeForm form;
    form.ShowFullScreen();
    EXPECT_EQ(form.geometry(), QRect(0, 0, 1024, 768));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    // Zero by zero removes the override, so the real primary screen's geometry is reported again.
    SetScreenSizeOverride(0, 0);
    EXPECT_EQ(ScreenGeometry(), QGuiApplication::primaryScreen()->geometry());
}

TEST(FormScaling, ScaleByChangesClientSizeAndChildrenButNotPosition) {
    ProbeForm form;
    form.setGeometry(10, 20, 800, 600);
    auto* child = new QWidget(&form);
    child->setGeometry(700, 500, 100, 100);
    // The factor is 768/600 = 1.28: the client area goes from 800 x 600 to 1024 x 768, and the
    // child's x from 700 to 896. The form's own position stays at (10, 20).
    form.ScaleBy(768, 600);
    EXPECT_EQ(form.geometry(), QRect(10, 20, 1024, 768));
    EXPECT_EQ(child->geometry(), QRect(896, 640, 128, 128));
}

TEST(FormKeys, KeyPreviewSeesControlKeysOnceAndCanSwallowThem) {
    ProbeForm form;
    auto* memo = new TMemo(&form);
    form.SetKeyPreview(true);
    form.show();
    memo->setFocus();
    for (auto [key, text] : {std::pair{Qt::Key_F2, ""}, {Qt::Key_A, "a"}, {Qt::Key_F10, ""}}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(memo, &event);
    }
    // The exact list also rules out duplicates: a key the memo leaves unused could travel up to
    // the form, yet it must not be logged a second time.
    EXPECT_EQ(form.keys, (std::vector<int>{kVkF2, 'A', kVkF10}));
    EXPECT_EQ(memo->Text(), "a");
}

TEST(FormKeys, WithoutPreviewKeysNotUsedByAControlReachTheForm) {
    ProbeForm form;
    form.show();
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&form, &event);
    EXPECT_EQ(form.keys, std::vector<int>{kVkSpace});
}

TEST(QtMessages, PresenterShowsAModalBoxWithCaptionAndText) {
    InstallQtMessagePresenter();
    QString caption, text;
    Later([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        box->accept();
    });
    platform::ShowMessageBox("Орвена-7", "Звук воспроизводиться не будет!");
    // An empty presenter uninstalls the Qt one, so later tests do not open real boxes.
    platform::SetMessagePresenter({});
    EXPECT_EQ(caption, "Орвена-7");
    EXPECT_EQ(text, "Звук воспроизводиться не будет!");
}

// At 1920x1080 the box is 1.8 times its design size and stands in the middle
// of the full-screen window, as an exercise window's controls would.
TEST(QtMessages, BoxScalesWithTheScreenAndStandsInTheMiddleOfTheWindow) {
    InstallQtMessagePresenter();
    QMessageBox plain(QMessageBox::NoIcon, "Орвена-7", "Не забудьте сохранить отчёт");
    // Measured before the override is set, so it gives the unscaled size that the later checks
    // multiply by 1.8.
    const int designPixels = QFontInfo(plain.font()).pixelSize();
    SetScreenSizeOverride(1920, 1080);
    QWidget window;
    window.setGeometry(0, 0, 1920, 1080);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    int pixels = 0;
    int buttonPixels = 0;
    QRect box;
    int buttonHeight = 0;
    Later([&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        pixels = QFontInfo(shown->font()).pixelSize();
        // The values are copied while the box is open, before accept ends it. The frame is
        // included because the window is measured with its frame too.
        box = shown->frameGeometry();
        buttonHeight = shown->buttons().front()->height();
        buttonPixels = QFontInfo(shown->buttons().front()->font()).pixelSize();
        shown->accept();
    });
    platform::ShowMessageBox("Орвена-7", "Не забудьте сохранить отчёт");
    platform::SetMessagePresenter({});
    SetScreenSizeOverride(0, 0);
    // Font sizes are whole pixels, so the product is only approximate: 13 x 1.8 is 23.4, for
    // example, and 23 or 24 would pass.
    EXPECT_NEAR(pixels, designPixels * 1.8, 1.0);
    EXPECT_NEAR(buttonPixels, designPixels * 1.8, 1.0);
    // The button must be at least 28 design pixels high: 28 x 1.8 - 1 is 49.4, so 50 is the
    // smallest whole height accepted.
    EXPECT_GE(buttonHeight, 28 * 1.8 - 1);
    EXPECT_NEAR(box.center().x(), window.frameGeometry().center().x(), 2);
    EXPECT_NEAR(box.center().y(), window.frameGeometry().center().y(), 2);
}

}  // namespace
}  // namespace forms
