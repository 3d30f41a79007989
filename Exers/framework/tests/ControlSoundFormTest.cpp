#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "framework/ControlSoundForm.h"
#include "framework/SampleFilePlayer.h"
#include "platform/forms/Image.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/system/Clock.h"
#include "support/ExerciseFixture.h"

namespace {

QString Tones(const char* text) {
    return QString::fromLatin1(text).replace(',', QLocale::system().decimalPoint());
}

class ControlSoundFormTest : public ExerciseFixture {
protected:
    void SetUp() override {
        ExerciseFixture::SetUp();
        platform::SetTestClock(45000.0, 1000);
        vox::SetSampleFilePlayer([this](const std::string& path) {
            played.push_back(path);
            return playerAnswers;
        });
        dialog = std::make_unique<TControlSoundForm>();
    }
    void TearDown() override {
        dialog.reset();
        vox::SetSampleFilePlayer({});
        ExerciseFixture::TearDown();
    }

    // The key mark's centre in picture pixels.
    int MarkedX() const {
        return dialog->SPos1->x() - dialog->Image1->x() + dialog->SPos1->width() / 2;
    }

    std::unique_ptr<TControlSoundForm> dialog;
    std::vector<std::string> played;
    bool playerAnswers = true;
};

TEST_F(ControlSoundFormTest, EachKeyGivesItsNoteAndBand) {
    const ControlTone cases[] = {
        {8, 6, 294, 208, 415},   // D4
        {0, 3, 131, 110, 156},   // C3, the start
        {0, 0, 131, 131, 131},   // no deviation: the note alone
        {17, 6, 698, 494, 988},  // F5, the top of the table
        {7, 1, 262, 247, 277},   // C4
    };
    for (const ControlTone& c : cases) {
        EXPECT_EQ(TControlSoundForm::ToneOf(c.note, c.deviation), c) << c.note;
        dialog->SetControlSound(c.note, c.deviation);
        EXPECT_EQ(TControlSoundForm::AcceptedTone(), c) << c.note;
        EXPECT_EQ(dialog->workNote, c.note);
        EXPECT_EQ(dialog->workDeviation, c.deviation);
    }
}

TEST_F(ControlSoundFormTest, KeyAreasOfThePicture) {
    for (int i = 0; i < TControlSoundForm::kKeyCount; ++i)
        EXPECT_EQ(TControlSoundForm::KeyAt(TControlSoundForm::keyX[i]), i);
    const std::pair<int, int> edges[] = {
        {33, -1},  {34, 0},   {62, 0},   {63, 1},   // a key's area: 15 before to 14 after
        {0, -1},   {238, -1}, {260, -1}, {280, 7},  // the plate between B3 and C4
        {600, 17}, {601, -1},
    };
    for (const auto& [x, key] : edges) EXPECT_EQ(TControlSoundForm::KeyAt(x), key) << x;
}

TEST_F(ControlSoundFormTest, AClickChoosesAndPlaysOncePerLock) {
    dialog->PrepareShowing(1, 1, 0);
    dialog->Image1MouseDown(TControlSoundForm::keyX[8]);
    EXPECT_EQ(dialog->workNote, 8);
    EXPECT_EQ(MarkedX(), TControlSoundForm::keyX[8]);
    EXPECT_EQ(dialog->EFreq->text(), QStringLiteral("294"));
    EXPECT_EQ(played, (std::vector<std::string>{"SOUNDS\\Boat\\09-s.wav"}));

    platform::AdvanceTestClock(1499);  // still sounding: the click is ignored
    dialog->Image1MouseDown(TControlSoundForm::keyX[2]);
    dialog->SPos1MouseDown();
    EXPECT_EQ(dialog->workNote, 8);
    EXPECT_EQ(played.size(), 1u);

    platform::AdvanceTestClock(1);
    dialog->Image1MouseDown(250);  // between the keys: nothing
    EXPECT_EQ(dialog->workNote, 8);
    EXPECT_EQ(played.size(), 1u);
    dialog->SPos1MouseDown();  // the mark plays the chosen key again
    EXPECT_EQ(played.back(), "SOUNDS\\Boat\\09-s.wav");

    platform::AdvanceTestClock(1500);
    playerAnswers = false;  // no such file: nothing sounds, the choice still works
    dialog->Image1MouseDown(TControlSoundForm::keyX[0]);
    EXPECT_EQ(played.back(), "SOUNDS\\Boat\\01-s.wav");
    EXPECT_EQ(dialog->workNote, 0);
}

TEST_F(ControlSoundFormTest, DeviationStepsInHalfTones) {
    EXPECT_EQ(dialog->Edit1->text(), Tones("1,5"));
    const struct {
        int presses;  // + when positive, - when negative
        int32_t deviation;
        const char* shown;
    } cases[] = {{1, 4, "2"}, {5, 6, "3"}, {-1, 5, "2,5"}, {-9, 0, "0"}, {1, 1, "0,5"}};
    for (const auto& c : cases) {
        for (int i = 0; i < std::abs(c.presses); ++i)
            (c.presses > 0 ? dialog->Button3 : dialog->Button4)->click();
        EXPECT_EQ(dialog->workDeviation, c.deviation);
        EXPECT_EQ(dialog->Edit1->text(), Tones(c.shown));
    }
    EXPECT_EQ(dialog->soundDeviation, 3);  // nothing accepted yet
}

TEST_F(ControlSoundFormTest, AcceptTakesTheChoiceAndCancelKeepsTheTone) {
    // An exercise setting its own tone is no choice of the teacher's.
    dialog->SetControlSound(5, 3);
    EXPECT_FALSE(TControlSoundForm::TeacherAcceptedTone());
    TTestGameForm* form = MakeForm();
    Show(form, kBtnControlSound);
    AnswerModalWindowSoon([&](QWidget* window) {
        ASSERT_EQ(window, dialog.get());
        dialog->Image1MouseDown(TControlSoundForm::keyX[8]);
        for (int i = 0; i < 3; ++i) dialog->Button3->click();
        dialog->BitBtn1->click();
    });
    int key = forms::kVkF11;
    form->FormKeyDown(key, {});
    EXPECT_EQ(TControlSoundForm::AcceptedTone(), (ControlTone{8, 6, 294, 208, 415}));
    EXPECT_EQ(TControlSoundForm::TeacherAcceptedTone(), (ControlTone{8, 6, 294, 208, 415}));

    platform::AdvanceTestClock(2000);
    AnswerModalWindowSoon([&](QWidget*) {
        EXPECT_EQ(MarkedX(), TControlSoundForm::keyX[8]);
        dialog->Image1MouseDown(TControlSoundForm::keyX[3]);
        dialog->BitBtn2->click();
    });
    form->SpeedButtonControlSound->Click();
    EXPECT_EQ(TControlSoundForm::AcceptedTone(), (ControlTone{8, 6, 294, 208, 415}));
    EXPECT_EQ(TControlSoundForm::TeacherAcceptedTone(), (ControlTone{8, 6, 294, 208, 415}));

    // The next showing marks the accepted key; the working choice is still
    // the cancelled one until another click.
    dialog->PrepareShowing(1, 1, 0);
    EXPECT_EQ(MarkedX(), TControlSoundForm::keyX[8]);
    EXPECT_EQ(dialog->EFreq->text(), QStringLiteral("294"));
    EXPECT_EQ(dialog->workNote, 3);
}

}  // namespace
