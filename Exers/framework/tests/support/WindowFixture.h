#pragma once
// What every test of exercise windows shares: a working folder of its own,
// a fixed screen size, recorded messages, statistics off at the start, the
// windows made as the host makes them, and the lesson's statistics store.
// The families' fixtures (ExerciseFixture, LoudnessFixture, WaveFixture,
// PitchLesson) derive from it and add their own pieces.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/system/MessageService.h"

// An exercise window with the base window's counters and settings in reach.
template <class Form>
class WindowProbe : public Form {
public:
    using ExerStatFields::attemptStat;
    using ExerStatFields::badCount;
    using ExerStatFields::goodCount;
    using ExerStatFields::maxExhale;
    using ExerStatFields::pauseUsed;
    using ExerStatFields::statStarted;
    using ExerStatFields::thresholdUsed;
    using TGameForm::controlTime;
    using TGameForm::Exhaling;
    using TGameForm::pause;
    using TGameForm::recording;
    using TGameForm::scaleX;
    using TGameForm::scaleY;
    using TGameForm::statKind;
    using TGameForm::threshold;
    using TGameForm::viewMode;

    // The key as the window's key handler gets it.
    void PressKey(int key, forms::TShiftState shift = 0) { this->FormKeyDown(key, shift); }
};

class WindowFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of class T scaled for a width x height screen, created as the
    // host creates it; its showings do not block. The fixture owns it.
    template <class T>
    T* Make(int width = 800, int height = 600) {
        SetScreen(width, height);
        return MakeOnScreen<T>();
    }
    // The same for the screen size in force.
    template <class T>
    T* MakeOnScreen() {
        T* form = TGameForm::Create<T>();
        form->SetPreviewShowing(true);
        forms_.emplace_back(form);
        return form;
    }
    static void SetScreen(int width, int height);
    // Shows the window as the host does, with the words of its catalogue entry.
    static void Run(TGameForm* form);

    // A stand-in report program and an empty lesson database of the real schema.
    void InstallReportProgram();
    // The report program installed, statistics on and the database open as
    // the lesson's store.
    void EnableStatistics();

    platform::MessageRecorder messages;

private:
    QTemporaryDir folder_;
    std::string previousFolder_;
    std::vector<std::unique_ptr<QWidget>> forms_;
};

// The rows of the working folder's statistics store as "exercise_text|full_text",
// in the order they were stored.
std::vector<std::string> StoredRows();
