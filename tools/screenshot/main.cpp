// Renders a window of any registered class offscreen to a PNG, after keys,
// the measures of a recording, timer ticks and a loudness level, so that
// people can look at the windows.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "framework/GameForm.h"
#include "host/ExerciseCatalogue.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Screen.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/usblink/UnitStream.h"
#include "platform/usblink/WavSource.h"
#include "tools/screenshot/RecordingReplay.h"
#include "tools/screenshot/ScreenshotOptions.h"

namespace {
constexpr const char* kUsage =
    "usage: screenshot <Class> <out.png> [--size WxH] [--keys Space,F2,Ctrl+C,...] [--ticks n] "
    "[--level dB] [--wav FILE [--at SECONDS]] [--keyboard]\n";

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Runs each running timer of the window once, as if it had fired.
void Tick(QWidget* form) {
    for (QTimer* timer : form->findChildren<QTimer*>())
        if (timer->isActive()) FireTimer(timer);
    Settle();
}

// The recording at the unit's rate, and the moment to stop at; null after
// a message when it cannot be played.
std::unique_ptr<RecordingReplay> OpenRecording(const ScreenshotOptions& options, double& at) {
    std::string error;
    auto samples = usblink::LoadAudioFile(options.wav, usblink::kUnitSampleRate, &error);
    if (!samples) {
        std::fprintf(stderr, "screenshot: %s\n", error.c_str());
        return nullptr;
    }
    auto replay = std::make_unique<RecordingReplay>(std::move(*samples));
    at = options.at.value_or(replay->Duration());
    if (at > replay->Duration()) {
        std::fprintf(stderr, "screenshot: запись «%s» длится только %.2f с, а не %.2f с\n",
                     options.wav.c_str(), replay->Duration(), at);
        return nullptr;
    }
    return replay;
}

// What the polling thread hands a class: its catalogue row's route; the
// loudness alone for a window without a row (the base window).
vox::Route RouteOfClass(const std::string& className) {
    const vox::ExerciseEntry* row = vox::ExerciseOfClass(className);
    return row ? row->route : vox::Route(vox::routes::kLoudness);
}

void PressKey(QWidget* form, const KeyPress& key) {
    QWidget* focus = QApplication::focusWidget();
    forms::SendVirtualKey(key.virtualKey, key.withCtrl,
                          focus && focus->window() == form ? focus : form);
    Settle();
}

void ListClasses(FILE* out) {
    std::fputs("window classes:\n", out);
    for (const std::string& name : forms::FormRegistry::Instance().ClassNames())
        std::fprintf(out, "  %s\n", name.c_str());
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
    if (options->usage) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options->listClasses) {
        std::fputs(kUsage, stdout);
        ListClasses(stdout);
        return 0;
    }
    EnterStageFolder();
    vox::ShowWindowsWithCatalogueWords(options->keyboard);
    forms::SetScreenSizeOverride(options->width, options->height);

    // Made before the window, whose showing starts the scan.
    std::unique_ptr<RecordingReplay> replay;
    double at = 0;
    if (!options->wav.empty() && !(replay = OpenRecording(*options, at))) return 1;

    forms::FormRegistry& registry = forms::FormRegistry::Instance();
    std::unique_ptr<QWidget> form(registry.Create(options->className));
    if (!form) {
        std::fprintf(stderr, "screenshot: unknown window class %s\n", options->className.c_str());
        ListClasses(stderr);
        return 2;
    }
    registry.Prepare(options->className, form.get());
    if (!form->isVisible()) form->show();
    form->activateWindow();
    Settle();

    for (const KeyPress& key : options->keys) PressKey(form.get(), key);
    if (replay) {
        auto* game = dynamic_cast<TGameForm*>(form.get());
        if (!game) {
            std::fprintf(stderr, "screenshot: %s is no exercise window and takes no measures\n",
                         options->className.c_str());
            return 2;
        }
        replay->PlayUntil(*game, RouteOfClass(options->className), at);
    }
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
