/*
 * Tests the choice of a control tone: a piano key and a deviation in half tones, which together
 * give a frequency and the band around it. Clicks and step buttons change only the dialog's
 * working choice; the accept button turns it into the accepted tone that the static functions
 * return. A tone remembered from an earlier lesson takes the same way, first into the working
 * choice and then, on acceptance, into the accepted tone. The fixture puts in a player that
 * records paths and a clock the tests advance, so the lock between two sounds is checked without
 * waiting.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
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

// The cases are written with a decimal comma, while the dialog writes numbers with the system's
// decimal sign; the replacement makes them agree under any locale. Every comma in the text is
// replaced, so use it for numbers only.
QString Tones(const char* text) {
    return QString::fromUtf8(text).replace(',', QLocale::system().decimalPoint());
}

class ControlSoundFormTest : public ExerciseFixture {
protected:
    // The clock and the player are in place before the dialog exists, so nothing it does reaches
    // the real ones. The player notes the path first and then answers, so a refused file is
    // recorded as well.
    void SetUp() override {
        ExerciseFixture::SetUp();
        platform::SetTestClock(45000.0, 1000);
        vox::SetSampleFilePlayer([this](const std::string& path) {
            played.push_back(path);
            return playerAnswers;
        });
        dialog = std::make_unique<TControlSoundForm>();
    }
    // The player holds a pointer to this fixture, so it is taken out before the fixture goes, and
    // the dialog that might call it is destroyed before that.
    void TearDown() override {
        dialog.reset();
        vox::SetSampleFilePlayer({});
        ExerciseFixture::TearDown();
    }

    // The key mark's centre in picture pixels.
    int MarkedX() const {
        // Taking off the picture's left edge makes the result comparable with keyX wherever the
        // picture stands in the dialog.
        return dialog->SPos1->x() - dialog->Image1->x() + dialog->SPos1->width() / 2;
    }

    std::unique_ptr<TControlSoundForm> dialog;
    std::vector<std::string> played;
    bool playerAnswers = true;
};

TEST_F(ControlSoundFormTest, EachKeyGivesItsNoteAndBand) {
    // The last two numbers are the band, the deviation's half tones below and above the note. Key
    // 8 with 6 runs from 294 down to 208 and up to 415, the G sharps on either side; key 0 with 3
    // runs from 131 down to 110 and up to 156.
    const ControlTone cases[] = {
        {8, 6, 294, 208, 415},   // D4
        {0, 3, 131, 110, 156},   // C3, the start
        {0, 0, 131, 131, 131},   // no deviation: the note alone
        {17, 6, 698, 494, 988},  // F5, the top of the table
        {7, 1, 262, 247, 277},   // C4
    };
    for (const ControlTone& c : cases) {
        EXPECT_EQ(TControlSoundForm::ToneOf(c.note, c.deviation), c) << c.note;
        // Sets the accepted tone and the working choice together, with no accept button in
        // between; the checks below read both.
        dialog->SetControlSound(c.note, c.deviation);
        EXPECT_EQ(TControlSoundForm::AcceptedTone(), c) << c.note;
        EXPECT_EQ(dialog->workNote, c.note);
        EXPECT_EQ(dialog->workDeviation, c.deviation);
    }
}

TEST_F(ControlSoundFormTest, EscCancelsAsTheCancelButtonDoes) {
    dialog->PrepareShowing(1, 1, 0);
    dialog->show();
    const ControlTone before = TControlSoundForm::AcceptedTone();
    forms::SendVirtualKey(forms::kVkEscape, false, dialog.get());
    QCoreApplication::processEvents();  // the key is posted, as a real one
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->ModalResult(), forms::kMrCancel);
    EXPECT_EQ(TControlSoundForm::AcceptedTone(), before);
}

TEST_F(ControlSoundFormTest, KeyAreasOfThePicture) {
    // The centre of each key must answer with that key, which keeps the table keyX and the areas
    // of KeyAt in step.
    for (int i = 0; i < TControlSoundForm::kKeyCount; ++i)
        EXPECT_EQ(TControlSoundForm::KeyAt(TControlSoundForm::keyX[i]), i);
    const std::pair<int, int> edges[] = {
        {33, -1},  {34, 0},   {62, 0},   {63, 1},   // a key's area: 15 before to 14 after
        {0, -1},   {238, -1}, {260, -1}, {280, 7},  // the plate between B3 and C4
        {600, 17}, {601, -1},
    };
    // Neighbouring areas meet without a gap: 62 is still key 0 and 63 already key 1. To the left
    // of the first key, on the plate and past the last key the answer is -1.
    for (const auto& [x, key] : edges) EXPECT_EQ(TControlSoundForm::KeyAt(x), key) << x;
}

TEST_F(ControlSoundFormTest, AClickChoosesAndPlaysOncePerLock) {
    dialog->PrepareShowing(1, 1, 0);
    dialog->Image1MouseDown(TControlSoundForm::keyX[8]);
    EXPECT_EQ(dialog->workNote, 8);
    EXPECT_EQ(MarkedX(), TControlSoundForm::keyX[8]);
    EXPECT_EQ(dialog->EFreq->text(), QStringLiteral("294"));
    // Sample files are numbered from 1 with two digits, so key 8 plays 09 and key 0 plays 01.
    EXPECT_EQ(played, (std::vector<std::string>{"SOUNDS\\Boat\\09-s.wav"}));

    // The lock lasts 1500 ms from the start of the sound. At 1499 a click on a key and one on the
    // mark are both dropped; one more millisecond opens it.
    platform::AdvanceTestClock(1499);  // still sounding: the click is ignored
    dialog->Image1MouseDown(TControlSoundForm::keyX[2]);
    dialog->SPos1MouseDown();
    EXPECT_EQ(dialog->workNote, 8);
    EXPECT_EQ(played.size(), 1u);

    platform::AdvanceTestClock(1);
    dialog->Image1MouseDown(250);  // between the keys: nothing
    EXPECT_EQ(dialog->workNote, 8);
    EXPECT_EQ(played.size(), 1u);
    // Sounds at once, which also shows that the click between the keys started no lock of its own.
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
    // The rows build on each other, starting from 3 half tones, and the edit shows half the count.
    // 3 + 1 = 4 shows "2"; five more presses stop at the upper limit 6; one down is 5 and shows
    // "2,5"; nine down stop at 0; one up shows "0,5".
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
    // The answer is arranged before the key is sent, because FormKeyDown does not return until the
    // modal dialog has been closed.
    AnswerModalWindowSoon([&](QWidget* window) {
        ASSERT_EQ(window, dialog.get());
        dialog->Image1MouseDown(TControlSoundForm::keyX[8]);
        // From the deviation 3 set above, three presses lead to the 6 expected below.
        for (int i = 0; i < 3; ++i) dialog->Button3->click();
        dialog->BitBtn1->click();
    });
    int key = forms::kVkF11;
    form->FormKeyDown(key, {});
    EXPECT_EQ(TControlSoundForm::AcceptedTone(), (ControlTone{8, 6, 294, 208, 415}));
    EXPECT_EQ(TControlSoundForm::TeacherAcceptedTone(), (ControlTone{8, 6, 294, 208, 415}));

    // Longer than the 1500 ms lock left by the click in the first dialog. Without it the click on
    // key 3 would be ignored and the cancel button would have no changed choice to throw away.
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

TEST_F(ControlSoundFormTest, TheLearnersLastToneIsOfferedAndTakenOnlyWhenPressed) {
    struct Case {
        const char* what;
        int note;
        int deviation;
        const char* pitch;
        const char* tones;
    };
    // The text halves the deviation, 3 giving "1,5", and fits the word for tone to the number. The
    // octave sign depends on the key: none for keys 0 and 5, ¹ for key 8, ² for key 17.
    const Case cases[] = {
        {"key 8 with a tone and a half", 8, 3, "294 Гц — ре¹", "1,5 тона"},
        {"key 0 without deviation", 0, 0, "131 Гц — до", "0 тонов"},
        {"key 17 with one tone", 17, 2, "698 Гц — фа²", "1 тон"},
        {"key 5 with two tones", 5, 4, "220 Гц — ля", "2 тона"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LearnerMemory memory;
        memory.controlSound = RememberedTone{c.note, c.deviation, "21.12.2026"};
        // Stands in as the lesson for one pass and has to exist before PrepareShowing, which
        // builds the offer from its memory.
        RememberingLesson lesson(memory);
        dialog->PrepareShowing(1, 1, 0);
        dialog->show();
        EXPECT_TRUE(dialog->remembered.take->isVisible());
        EXPECT_EQ(dialog->remembered.label->text(),
                  QStringLiteral("С прошлого занятия: %1, отклонение %2 (21.12.2026)")
                      .arg(QString::fromUtf8(c.pitch), Tones(c.tones)));
        EXPECT_EQ(dialog->workNote, 0);  // the defaults stand until the offer is taken
        dialog->hide();
    }

    LearnerMemory memory;
    memory.controlSound = RememberedTone{8, 4, "21.12.2026"};
    RememberingLesson lesson(memory);
    dialog->PrepareShowing(1, 1, 0);
    dialog->show();
    // Taking the offer acts like a choice by hand: it sets key and deviation, moves the mark and
    // plays the sample. The accepted tone remains the starting one, key 0 with 3, and the
    // teacher's tone stays empty until BitBtn1 is pressed.
    dialog->remembered.take->click();
    EXPECT_EQ(dialog->workNote, 8);
    EXPECT_EQ(MarkedX(), TControlSoundForm::keyX[8]);
    EXPECT_EQ(dialog->Edit1->text(), Tones("2"));
    // The list holds this one sample only, so showing the offers in the cases above played
    // nothing.
    EXPECT_EQ(played, std::vector<std::string>{"SOUNDS\\Boat\\09-s.wav"});
    EXPECT_EQ(TControlSoundForm::AcceptedTone(), TControlSoundForm::ToneOf(0, 3));
    EXPECT_FALSE(TControlSoundForm::TeacherAcceptedTone());
    dialog->BitBtn1->click();
    EXPECT_EQ(TControlSoundForm::TeacherAcceptedTone(), TControlSoundForm::ToneOf(8, 4));

    // Nothing remembered: no line, no button.
    RememberingLesson nothing({});
    dialog->PrepareShowing(1, 1, 0);
    // isVisibleTo asks whether the label would show if the dialog did. The dialog is only prepared
    // here, so isVisible could be false for that reason alone.
    EXPECT_FALSE(dialog->remembered.label->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->remembered.take->isVisibleTo(dialog.get()));
}

}  // namespace
