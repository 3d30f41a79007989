#pragma once
// Tests of the pitch exercise windows: a working folder of their own (the
// pictures are missing there, so their messages are recorded and nothing is
// drawn), a fixed screen size, the lesson's voice-range dialog, and a
// statistics store whose rows the tests read.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "framework/VoiceLevelForm.h"
#include "platform/system/MessageService.h"

class PitchLesson : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of class T for a width x height screen, created and shown as
    // the host does (without the modal loop).
    template <class T>
    T* Run(int width = 800, int height = 600) {
        T* form = Make<T>(width, height);
        form->RunExercise(2258, 0, "test.html");
        return form;
    }
    template <class T>
    T* Make(int width = 800, int height = 600) {
        SetScreen(width, height);
        T* form = TGameForm::Create<T>();
        form->SetPreviewShowing(true);
        forms_.emplace_back(form);
        return form;
    }
    void SetScreen(int width, int height);

    // A loudness batch, then a pitch batch that it gates (the pitch of the
    // polling thread's next pass).
    static void Feed(TGameForm* form, double pitch, double loudness = -20.0);
    static void FeedTimes(TGameForm* form, int times, double pitch, double loudness = -20.0);

    // Statistics on, with an empty store; Rows() lists "title|text".
    void EnableStatistics();
    std::vector<std::string> Rows() const;

    QTemporaryDir folder_;
    platform::MessageRecorder messages_;
    std::unique_ptr<TVoiceLevelForm> dialog_;

private:
    std::string previousFolder_;
    std::vector<std::unique_ptr<TGameForm>> forms_;
};
