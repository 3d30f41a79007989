/*
 * Exercises the dialog that sets a voice range in Hz, through its edits, its buttons and the
 * static calls that report the accepted range. Each test gets a new dialog in a working folder of
 * its own. Text in the edits is only a proposal: the step, sound and offer buttons write into the
 * edits, and the range changes when BitBtn1 accepts them. Pitch batches come in through
 * AddFreqData directly, or through PassWhileShown while the dialog is up. A modal showing blocks
 * its caller, so the tests queue the answer with AnswerModalWindowSoon before the call that opens
 * the window.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "framework/ImageBgButton.h"
#include "framework/VirtKbdForm.h"
#include "framework/VoiceLevelForm.h"
#include "platform/forms/Panel.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/VirtualKeys.h"
#include "support/ExerciseFixture.h"

namespace {

class VoiceLevelFormTest : public ExerciseFixture {
protected:
    // The base runs first because it enters the temporary folder and resets the shared flags, so
    // the dialog is constructed in that clean state.
    void SetUp() override {
        ExerciseFixture::SetUp();
        dialog = std::make_unique<TVoiceLevelForm>();
    }
    // The dialog is destroyed before the base puts back the folder, the clock and the screen size,
    // so it ends under the same settings it lived in.
    void TearDown() override {
        dialog.reset();
        ExerciseFixture::TearDown();
    }

    std::unique_ptr<TVoiceLevelForm> dialog;
};

TEST_F(VoiceLevelFormTest, PlusAndMinusStepAlongTheWhiteKeys) {
    struct Case {
        const char* text;
        bool low;  // the lower edit (Button3 / Button4), else the upper one
        bool plus;
        int32_t result;
    };
    // A step goes to the neighbouring white key, not by a fixed amount: 300 lies between 294 and
    // 330, so plus gives 330 and minus gives 294. Results stay within 131 to 698, so 900 with plus
    // comes down to 698 and 50 with minus comes up to 131. Unreadable text steps from the edit's
    // default, so "abc" in the lower edit goes from 131 up to 147.
    const Case cases[] = {
        {"698", true, true, 698},
        {"131", true, false, 131},
        {"300", true, true, 330},
        {"300", true, false, 294},
        {"330", false, true, 349},
        {"330", false, false, 294},
        {"900", false, true, 698},
        {"50", false, false, 131},
        // Not a number: 131 for the lower edit, 220 for the upper one.
        {"abc", true, true, 147},
        {"", true, false, 131},
        {"x", false, true, 247},
        {"x", false, false, 196},
    };
    for (const Case& c : cases) {
        // One dialog serves every row, so the text is set anew each time; otherwise a step would
        // start from the result of an earlier row.
        QLineEdit* edit = c.low ? dialog->Edit1 : dialog->Edit2;
        edit->setText(QString::fromLatin1(c.text));
        QPushButton* button = c.low ? (c.plus ? dialog->Button3 : dialog->Button4)
                                    : (c.plus ? dialog->Button5 : dialog->Button6);
        button->click();
        EXPECT_EQ(edit->text().toInt(), c.result) << c.text << (c.plus ? " +" : " -");
        // The working value must move together with the text, since a step changes both.
        EXPECT_EQ(c.low ? dialog->workLow : dialog->workHigh, c.result) << c.text;
    }
}

TEST_F(VoiceLevelFormTest, AcceptTakesOnlyALowerBelowTheUpper) {
    struct Case {
        const char* low;
        const char* high;
        bool accepted;
        VoiceRange range;  // after the press
    };
    // The lower edge must be strictly below the upper: 330 with 330 is refused, 329 with 330
    // passes. Text that is not a number counts as 220 below and 600 above, and spaces around a
    // number do not matter.
    const Case cases[] = {
        {"330", "330", false, {220, 600}},  {"400", "300", false, {220, 600}},
        {"329", "330", true, {329, 330}},   {"abc", "", true, {220, 600}},  // the defaults
        {"150", " 500 ", true, {150, 500}},
    };
    for (const Case& c : cases) {
        // An accepted row changes the range, so each row starts again from 220 to 600 with no
        // teacher's range. A refused row must then leave exactly these values.
        dialog->rangeLow = 220;
        dialog->rangeHigh = 600;
        dialog->teacherRange.reset();
        dialog->PrepareShowing(1, 1, 0);
        dialog->show();
        // Cleared for each row so that the count below covers this press alone.
        messages.Clear();
        dialog->Edit1->setText(QString::fromLatin1(c.low));
        dialog->Edit2->setText(QString::fromLatin1(c.high));
        dialog->BitBtn1->click();
        EXPECT_EQ(TVoiceLevelForm::AcceptedRange(), c.range) << c.low << " " << c.high;
        EXPECT_EQ(dialog->isVisible(), !c.accepted) << c.low << " " << c.high;
        // What the lesson archive keeps for the learner: only an accepted range.
        EXPECT_EQ(TVoiceLevelForm::TeacherAcceptedRange(),
                  c.accepted ? std::optional(c.range) : std::nullopt);
        if (c.accepted) {
            EXPECT_TRUE(messages.Messages().empty());
        } else {
            // A fatal check, because the lines after it read element 0.
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].caption, "Орвена-7");
            EXPECT_EQ(messages.Messages()[0].text,
                      "Внимание! Проверьте значения частот нижнего и верхнего звуков");
        }
        // A refused press leaves the dialog open, so it is hidden here before the next row
        // prepares a new showing.
        dialog->hide();
    }
}

TEST_F(VoiceLevelFormTest, EscCancelsAsTheCancelButtonDoes) {
    dialog->PrepareShowing(1, 1, 0);
    dialog->show();
    const VoiceRange before = TVoiceLevelForm::AcceptedRange();
    // The typed 390 differs from the upper default of 600, so taking it by mistake would change
    // the accepted range and show in the last check.
    dialog->Edit2->setText(QStringLiteral("390"));
    forms::SendVirtualKey(forms::kVkEscape, false, dialog->Edit2);
    QCoreApplication::processEvents();  // the key is posted, as a real one
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->ModalResult(), forms::kMrCancel);
    EXPECT_EQ(TVoiceLevelForm::AcceptedRange(), before) << "nothing typed is taken";
}

TEST_F(VoiceLevelFormTest, TheSungSoundBecomesAnEdge) {
    // The first value of a batch is the one that counts: here 245.9 becomes the live frequency,
    // not 250.0. In the next batch the first value is 0.0, so the whole batch is passed over
    // although 300.0 follows.
    const double sung[] = {245.9, 250.0};
    dialog->AddFreqData(sung, 2);
    const double none[] = {0.0, 300.0};
    dialog->AddFreqData(none, 2);  // no pitch found: the last one stays
    EXPECT_DOUBLE_EQ(dialog->LiveFrequency(), 245.9);
    dialog->SpeedButton1->Click();
    // The fraction is cut off, not rounded: 245.9 gives 245, where rounding would give 246.
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("245"));
    EXPECT_EQ(dialog->workLow, 245);
    const double high[] = {512.4};
    dialog->AddFreqData(high, 1);
    dialog->SpeedButton2->Click();
    EXPECT_EQ(dialog->Edit2->text(), QStringLiteral("512"));
}

TEST_F(VoiceLevelFormTest, ExerciseKeyShowsTheDialogAndTheBatchesGoToIt) {
    TTestGameForm* form = MakeForm(1024, 768);
    Show(form, kBtnVoiceLevel);
    // Values other than the defaults, so that the edits can show them only if the showing really
    // reads the accepted range.
    dialog->rangeLow = 200;
    dialog->rangeHigh = 500;
    const double pitch[] = {321.0};
    EXPECT_FALSE(TVoiceLevelForm::PassWhileShown(pitch, 1));  // not shown: the exercise's

    bool passed = false;
    // Queued before the key press, because FormKeyDown does not return until the dialog closes.
    // The lambda holds references to locals, which is sound as it runs inside that call.
    AnswerModalWindowSoon([&](QWidget* window) {
        ASSERT_EQ(window, dialog.get());
        // The showing starts from the accepted range.
        EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("200"));
        EXPECT_EQ(dialog->Edit2->text(), QStringLiteral("500"));
        // The same call that gave false above gives true now that the dialog is up, and the dialog
        // keeps 321 as the live frequency for SpeedButton2 to use.
        passed = TVoiceLevelForm::PassWhileShown(pitch, 1);
        dialog->SpeedButton2->Click();
        dialog->BitBtn1->click();
    });
    int key = forms::kVkF12;
    form->FormKeyDown(key, {});
    EXPECT_TRUE(passed);
    EXPECT_FALSE(dialog->isVisible());
    // The lower edge is the 200 the showing began with; the upper is the passed pitch of 321, put
    // in by SpeedButton2.
    EXPECT_EQ(TVoiceLevelForm::AcceptedRange(), (VoiceRange{200, 321}));
    EXPECT_FALSE(TVoiceLevelForm::PassWhileShown(pitch, 1));

    AnswerModalWindowSoon([&](QWidget*) {
        dialog->Edit1->setText(QStringLiteral("100"));
        dialog->BitBtn2->click();  // cancel
    });
    form->SpeedButtonVoiceLevel->Click();
    // The window's button opens the same dialog as the key did, and cancelling drops the typed
    // 100.
    EXPECT_EQ(TVoiceLevelForm::AcceptedRange(), (VoiceRange{200, 321}));
}

TEST_F(VoiceLevelFormTest, OnScreenInputTypesTheFrequency) {
    // A static flag shared by all windows, so it is switched back within the test.
    TGameForm::onScreenInput = true;
    dialog->PrepareShowing(1.28, 1.28, 0);
    QString prompt;
    AnswerModalWindowSoon([&](QWidget* window) {
        auto* keyboard = dynamic_cast<TVirtKbdForm*>(window);
        ASSERT_NE(keyboard, nullptr);
        prompt = keyboard->Label1->text();
        EXPECT_FALSE(keyboard->PAlpha->isVisible());  // digits only
        keyboard->Edit1->setText(QStringLiteral("250"));
        // Closing the keyboard ends its modal loop and lets Edit1Enter carry the text 250 back
        // into the dialog's edit.
        keyboard->Close();
    });
    dialog->Edit1Enter();
    EXPECT_EQ(prompt, QStringLiteral("Частота нижнего звука"));
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("250"));

    TGameForm::onScreenInput = false;
    // No answer is queued for this call, so it must return without opening a modal window.
    dialog->Edit2Enter();  // a real keyboard: nothing opens
}

TEST_F(VoiceLevelFormTest, OnScreenEnterAcceptsAsPrinyatDoes) {
    TGameForm::onScreenInput = true;
    dialog->PrepareShowing(1.0, 1.0, 0);
    // The upper edge is set beforehand so that the 180 typed below makes a valid pair with it.
    dialog->Edit2->setText(QStringLiteral("349"));
    AnswerModalWindowSoon([&](QWidget* window) {
        auto* keyboard = dynamic_cast<TVirtKbdForm*>(window);
        ASSERT_NE(keyboard, nullptr);
        // The braces turn the characters into int, because the elements of such a list must share
        // one type. Enter comes last: it ends the typing and also accepts the range, which a plain
        // Close does not do.
        for (int key : {int{'1'}, int{'8'}, int{'0'}, TVirtKbdForm::kTagEnter}) {
            keyboard->KeyByTag(key)->Click();
        }
    });
    // Setting this after queuing the answer is fine, as the timer fires only once an event loop
    // runs. The typed digits must replace 219, not extend it.
    dialog->Edit1->setText(QStringLiteral("219"));
    dialog->Edit1Enter();
    TGameForm::onScreenInput = false;
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("180"));
    EXPECT_EQ(TVoiceLevelForm::AcceptedRange(), (VoiceRange{180, 349}));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(VoiceLevelFormTest, TheLearnersLastRangeIsOfferedAndTakenOnlyWhenPressed) {
    struct Case {
        const char* what;
        LearnerMemory memory;
        QString line;  // empty: hidden
        bool take;
    };
    LearnerMemory remembered;
    remembered.voiceRange = RememberedRange{196, 523, "21.12.2026"};
    LearnerMemory damaged;
    damaged.problem = "Архив занятий не прочитан: файл архива повреждён.";
    LearnerMemory soundOnly;
    soundOnly.controlSound = RememberedTone{8, 3, "21.12.2026"};
    // The offer button appears only with a remembered range. A problem with the archive shows its
    // text without the button, and a remembered control sound alone shows nothing.
    const Case cases[] = {
        {"no learner or nothing remembered", {}, {}, false},
        {"a control sound only", soundOnly, {}, false},
        {"a range", remembered, "С прошлого занятия: 196–523 Гц (21.12.2026)", true},
        {"a damaged archive", damaged, "Архив занятий не прочитан: файл архива повреждён.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one row: its destructor restores the earlier services before the next row
        // installs its own.
        RememberingLesson lesson(c.memory);
        dialog->PrepareShowing(1, 1, 0);
        // A child widget counts as visible only inside a shown window, so the dialog is shown
        // before the visibility checks.
        dialog->show();
        EXPECT_EQ(dialog->remembered.label->isVisible(), !c.line.isEmpty());
        if (!c.line.isEmpty()) {
            EXPECT_EQ(dialog->remembered.label->text(), c.line);
        }
        EXPECT_EQ(dialog->remembered.take->isVisible(), c.take);
        // The defaults stand until the teacher takes the offer.
        EXPECT_EQ(dialog->Edit1->text(), "220");
        EXPECT_EQ(dialog->Edit2->text(), "600");
        dialog->hide();
    }

    // The services of the loop rows are gone by now, so the remembered range is installed again
    // for the second part.
    RememberingLesson lesson(remembered);
    dialog->PrepareShowing(1, 1, 0);
    dialog->show();
    // Taking the offer only fills the edits; the accepted range stays at 220 to 600 until BitBtn1
    // is pressed.
    dialog->remembered.take->click();
    EXPECT_EQ(dialog->Edit1->text(), "196");
    EXPECT_EQ(dialog->Edit2->text(), "523");
    EXPECT_EQ(TVoiceLevelForm::AcceptedRange(), (VoiceRange{220, 600}));  // not yet accepted
    dialog->BitBtn1->click();
    EXPECT_EQ(TVoiceLevelForm::AcceptedRange(), (VoiceRange{196, 523}));
    EXPECT_EQ(TVoiceLevelForm::TeacherAcceptedRange(), (VoiceRange{196, 523}));
}

TEST_F(VoiceLevelFormTest, WithoutADialogTheDefaultsHold) {
    // Destroying the dialog early is harmless to TearDown, since resetting an empty unique_ptr
    // does nothing.
    dialog.reset();
    EXPECT_EQ(TVoiceLevelForm::Instance(), nullptr);
    EXPECT_EQ(TVoiceLevelForm::AcceptedRange(), (VoiceRange{220, 600}));
    const double pitch[] = {321.0};
    EXPECT_FALSE(TVoiceLevelForm::PassWhileShown(pitch, 1));
}

}  // namespace
