#pragma once
// A working folder of its own, a fixed screen size and a recording exercise
// window for tests of the base window.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "framework/LessonServices.h"
#include "platform/system/MessageService.h"

// Exposes the protected state and records the virtual calls.
class TTestGameForm : public TGameForm {
public:
    TTestGameForm() { SetCaption(QStringLiteral("Тестовое упражнение")); }

    using ExerStatFields::attemptStat;
    using ExerStatFields::badCount;
    using ExerStatFields::goodCount;
    using ExerStatFields::maxExhale;
    using ExerStatFields::pauseUsed;
    using ExerStatFields::statStarted;
    using ExerStatFields::thresholdUsed;
    using TGameForm::buttonMask;
    using TGameForm::centerLeft;
    using TGameForm::controlSlice;
    using TGameForm::controlSliceLocked;
    using TGameForm::controlTime;
    using TGameForm::CountTimedAttempt;
    using TGameForm::debugMode;
    using TGameForm::EndExhalation;
    using TGameForm::exhaleStart;
    using TGameForm::helpPage;
    using TGameForm::MarkThresholdAndPauseUsed;
    using TGameForm::mode;
    using TGameForm::pause;
    using TGameForm::recording;
    using TGameForm::scaleX;
    using TGameForm::scaleY;
    using TGameForm::StartExhalation;
    using TGameForm::startTime;
    using TGameForm::statKind;
    using TGameForm::statWritten;
    using TGameForm::threshold;
    using TGameForm::viewMode;

    void ResetAttempt() override { ++resetAttempts; }
    bool BeforeChangeControlSlice(bool newState) override {
        asked.push_back(newState);
        return allowSliceChange;
    }
    void ChangeControlSlice(bool state) override { told.push_back(state); }
    void ResetExerStat() override {
        ++statResets;
        TGameForm::ResetExerStat();
    }

    int resetAttempts = 0;
    int statResets = 0;
    bool allowSliceChange = true;
    std::vector<bool> asked;
    std::vector<bool> told;
};

class ExerciseFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file (empty unless text is given) relative to the working folder.
    void MakeFile(const std::string& relativePath, const std::string& text = {});
    // The report program and statistics on, so IsUseStatistics answers true.
    void EnableStatistics();
    // A database with an empty min_stats table, opened as the lesson's store.
    void OpenStore();
    struct Row {
        std::string exercise, timer, text;
        bool noteIsNull;
        int isGtest;
    };
    std::vector<Row> StoredRows();

    // A window scaled for width x height, created as the host creates it.
    TTestGameForm* MakeForm(int width = 800, int height = 600);
    // Prepares and shows without a modal loop.
    void Show(TTestGameForm* form, int32_t buttons, int16_t keys = 0,
              const std::string& page = "test.html");

    QTemporaryDir folder_;
    platform::MessageRecorder messages_;
    std::string previousFolder_;
    std::vector<TTestGameForm*> forms_;
};

// Lesson services whose archive remembers `memory` of the chosen learner;
// everything else goes to the services it replaces while the object lives.
class RememberingLesson : public LessonServices {
public:
    explicit RememberingLesson(LearnerMemory memory);
    ~RememberingLesson() override;
    bool StatisticsOn() override { return replaced_.StatisticsOn(); }
    void SaveRecord(const LessonRecord& record) override { replaced_.SaveRecord(record); }
    void MarkReportDue() override { replaced_.MarkReportDue(); }
    void StartReportProgram() override { replaced_.StartReportProgram(); }
    bool StartScan() override { return replaced_.StartScan(); }
    void StopScan() override { replaced_.StopScan(); }
    LearnerMemory Remembered() override { return memory_; }

private:
    LearnerMemory memory_;
    LessonServices* previous_;  // as installed; null for none
    LessonServices& replaced_;
};

// Accepts the next modal dialog as soon as it is shown.
void CloseModalDialogsSoon();
// Hands the next modal window to answer as soon as it is shown; answer
// closes it.
void AnswerModalWindowSoon(std::function<void(QWidget*)> answer);
