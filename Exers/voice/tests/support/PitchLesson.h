#pragma once
// Tests of the pitch exercise windows: the shared window fixture (the
// pictures are missing in its folder, so their messages are recorded and
// nothing is drawn) with the lesson's voice-range dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "framework/VoiceLevelForm.h"
#include "support/WindowFixture.h"

class PitchLesson : public WindowFixture {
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

    // A loudness batch, then a pitch batch that it gates (the pitch of the
    // polling thread's next pass).
    static void Feed(TGameForm* form, double pitch, double loudness = -20.0);
    static void FeedTimes(TGameForm* form, int times, double pitch, double loudness = -20.0);

    // "title|text" of the stored rows (EnableStatistics first).
    std::vector<std::string> Rows() const { return StoredRows(); }

    std::unique_ptr<TVoiceLevelForm> dialog_;
};
