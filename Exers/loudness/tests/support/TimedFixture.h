#pragma once
// A working folder of its own with a fixed 800x600 screen, recorded message
// boxes and a test clock, for the exercise windows of the timed and arcade
// families. Windows are made as the host makes them and shown without a
// modal loop, so tests drive their timers by calling the handlers.
#include "framework/GameForm.h"

#include "platform/forms/Color.h"
#include "platform/system/MessageService.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class TimedFixture : public testing::Test {
public:
    // A picture of one colour at a path written the Windows way.
    void MakePicture(const std::string& windowsPath, int width, int height, forms::TColor colour);
    static void Press(TGameForm* form, int key);
    // count ticks of the form's GameTimer at one loudness (dB).
    template <class Form>
    static void Ticks(Form* form, int count, double dB) {
        form->level = dB;
        for (int n = 0; n < count; ++n) form->GameTimerTimer();
    }

protected:
    void SetUp() override;
    void TearDown() override;

    template <class Form>
    Form* Make() {
        Form* form = TGameForm::Create<Form>();
        form->SetPreviewShowing(true);
        forms_.emplace_back(form);
        return form;
    }

    // Statistics on: a stand-in report program and an empty lesson database
    // opened as the store.
    void EnableStatistics();
    // full_text of the min_stats rows of an exercise, in order.
    std::vector<std::string> StoredTexts(const std::string& exercise) const;
    QTemporaryDir folder_;
    platform::MessageRecorder messages_;
    std::string previousFolder_;
    std::vector<std::unique_ptr<TGameForm>> forms_;
};
