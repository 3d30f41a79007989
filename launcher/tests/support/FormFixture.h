#pragma once
// One launcher window over a recording host in a folder of its own.
#include <gtest/gtest.h>

#include <QPoint>
#include <QPointer>
#include <string>
#include <vector>

#include "Form1.h"
#include "support/LauncherFolder.h"
#include "support/RecordingHost.h"

class QWidget;

namespace voxmenu::testing {

class FormFixture : public ::testing::Test {
protected:
    ~FormFixture() override;

    // The window as the program creates it; ShownForm also shows it full screen.
    TForm1* MakeForm();
    TForm1* ShownForm();
    std::vector<std::string> MessageTexts() const;
    // Lets queued calls and deferred deletions run.
    static void ProcessEvents();

    LauncherFolder folder;
    RecordingHost host;
    platform::MessageRecorder messages;
    SignalTap* signalTap = nullptr;  // set before MakeForm for the signal-check item
    bool ended = false;
    QPointer<TForm1> form;
};

// Mouse input as the window system delivers it, in the widget's coordinates.
void Press(QWidget* widget, QPoint at);
void MoveHeld(QWidget* widget, QPoint at);
void MoveHover(QWidget* widget, QPoint at);
void Release(QWidget* widget, QPoint at);
void ClickOn(QWidget* widget, QPoint at = QPoint(5, 5));

}  // namespace voxmenu::testing
