// Renders a window of any registered class offscreen to a PNG, after keys,
// timer ticks and a loudness level, so that people can look at the windows.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QTimerEvent>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ScreenshotOptions.h"
#include "host/ExerciseCatalogue.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Screen.h"
#include "platform/forms/VirtualKeys.h"

namespace {
constexpr const char* kUsage =
    "usage: screenshot <Class> <out.png> [--size WxH] [--keys Space,F2,Ctrl+C,...] [--ticks n] "
    "[--level dB]\n";

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Runs each running timer of the window once, as if it had fired.
void Tick(QWidget* form) {
    for (QTimer* timer : form->findChildren<QTimer*>()) {
        if (timer->isActive()) {
            QTimerEvent event(timer->timerId());
            QCoreApplication::sendEvent(timer, &event);
        }
    }
    Settle();
}

void PressKey(QWidget* form, const KeyPress& key) {
    QWidget* focus = QApplication::focusWidget();
    forms::SendVirtualKey(key.virtualKey, key.withCtrl,
                          focus && focus->window() == form ? focus : form);
    Settle();
}

void ListClasses() {
    std::fputs("window classes:\n", stderr);
    for (const std::string& name : forms::FormRegistry::Instance().ClassNames())
        std::fprintf(stderr, "  %s\n", name.c_str());
}

// Pictures are found relative to the installation folder, where this program lives.
void EnterStageFolder() {
    if (!QDir("forms").exists() && !QDir("JPG").exists())
        QDir::setCurrent(QCoreApplication::applicationDirPath());
}
}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = ParseScreenshotOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "screenshot: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    EnterStageFolder();
    vox::ShowWindowsWithCatalogueWords();
    forms::SetScreenSizeOverride(options->width, options->height);

    forms::FormRegistry& registry = forms::FormRegistry::Instance();
    std::unique_ptr<QWidget> form(registry.Create(options->className));
    if (!form) {
        std::fprintf(stderr, "screenshot: unknown window class %s\n", options->className.c_str());
        ListClasses();
        return 2;
    }
    registry.Prepare(options->className, form.get());
    if (!form->isVisible()) form->show();
    form->activateWindow();
    Settle();

    for (const KeyPress& key : options->keys) PressKey(form.get(), key);
    for (int i = 0; i < options->ticks; ++i) {
        if (options->level) registry.FeedLevel(form.get(), *options->level);
        Tick(form.get());
    }
    if (options->level && options->ticks == 0) registry.FeedLevel(form.get(), *options->level);
    Settle();

    if (!form->grab().save(QString::fromStdString(options->output), "PNG")) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", options->output.c_str());
        return 1;
    }
    return 0;
}
