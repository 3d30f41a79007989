#pragma once
// Tests of the base window: the shared window fixture with a bare exercise
// window that records the virtual calls.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "framework/LessonServices.h"
#include "support/WindowFixture.h"

// Exposes the protected state and records the virtual calls.
class TTestGameForm : public WindowProbe<TGameForm> {
public:
    TTestGameForm() { SetCaption(QStringLiteral("Тестовое упражнение")); }

    using TGameForm::buttonMask;
    using TGameForm::centerLeft;
    using TGameForm::CountTimedAttempt;
    using TGameForm::debugMode;
    using TGameForm::EndExhalation;
    using TGameForm::helpPage;
    using TGameForm::MarkThresholdAndPauseUsed;
    using TGameForm::mode;
    using TGameForm::StartExhalation;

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

class ExerciseFixture : public WindowFixture {
protected:
    // A file (empty unless text is given) relative to the working folder.
    void MakeFile(const std::string& relativePath, const std::string& text = {});
    // The statistics store's records with the columns the base writes.
    struct Row {
        std::string exercise, timer, text;
        bool noteIsNull;
        int isGtest;
    };
    std::vector<Row> StoredRecords();

    // A window scaled for width x height, created as the host creates it.
    TTestGameForm* MakeForm(int width = 800, int height = 600) {
        return Make<TTestGameForm>(width, height);
    }
    // Prepares and shows without a modal loop.
    void Show(TTestGameForm* form, int32_t buttons, int16_t keys = 0,
              const std::string& page = "test.html");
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
