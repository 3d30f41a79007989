// The base exercise window: button and keys words, function keys, setting
// buttons, the text field, help, the dialogs of the bar and the log.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <set>
#include <thread>

#include "framework/VirtKbdForm.h"
#include "host/HostState.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/VirtualKeys.h"
#include "support/ExerciseFixture.h"

namespace {

using Fixture = ExerciseFixture;

// Function key codes are consecutive and n counts from 1, so FKey(10) is kVkF1 + 9.
int FKey(int n) { return forms::kVkF1 + n - 1; }

// Names of the bottom-bar and run-time controls that are shown.
std::set<std::string> ShownBarControls(TTestGameForm* form) {
    const std::pair<const char*, QWidget*> controls[] = {
        {"Mode", form->SpeedButtonMode},
        {"Mic", form->PanelMic},
        {"ControlTime", form->PanelControlTime},
        {"TimeDelay", form->PanelTimeDelay},
        {"TextField", form->SpeedButtonTextField},
        {"Play", form->SpeedButtonPlay},
        {"Help", form->SpeedButtonHelp},
        {"Exit", form->SpeedButtonExit},
        {"Time", form->PanelTime},
        {"ViewMode", form->SpeedButtonViewMode},
        {"ControlSound", form->SpeedButtonControlSound},
        {"VoiceLevel", form->SpeedButtonVoiceLevel},
        {"Statistics", form->SpeedButtonStatistics},
        {"SbContr", form->SbContr},
    };
    std::set<std::string> shown;
    // isHidden asks for the control's own state. isVisible would also depend on whether the window
    // around it is shown.
    for (const auto& [name, control] : controls)
        if (!control->isHidden()) shown.insert(name);
    return shown;
}

// Each bit of the word brings out one control. 194 = 128 + 64 + 2 shows three, 225 = 128 + 64 + 32
// + 1 shows four, and 0x1FFF sets all thirteen. SbContr has no bit: it follows the statistics
// setting, even with word 0.
TEST_F(Fixture, ButtonWordShowsItsControls) {
    struct Case {
        int32_t word;
        bool statistics;
        std::set<std::string> shown;
    } cases[] = {
        {0, false, {}},
        {0, true, {"SbContr"}},
        {194, false, {"Mic", "Help", "Exit"}},
        {209, true, {"Mode", "TextField", "Help", "Exit", "SbContr"}},
        {225, false, {"Mode", "Play", "Help", "Exit"}},
        {453, false, {"Mode", "ControlTime", "Help", "Exit", "Time"}},
        {2258, false, {"Mic", "TextField", "Help", "Exit", "VoiceLevel"}},
        {0x1FFF,
         false,
         {"Mode", "Mic", "ControlTime", "TimeDelay", "TextField", "Play", "Help", "Exit", "Time",
          "ViewMode", "ControlSound", "VoiceLevel", "Statistics"}},
    };
    for (const Case& c : cases) {
        if (c.statistics) EnableStatistics();
        // Set for every case, since an earlier case may have left statistics on.
        vox::statsEnabled = c.statistics;
        TTestGameForm* form = MakeForm();
        Show(form, c.word);
        EXPECT_EQ(ShownBarControls(form), c.shown) << c.word << " statistics " << c.statistics;
    }
}

TEST_F(Fixture, ReportProgramMissingMeansNoStatistics) {
    // The result of the check is remembered between windows, so it has to be forgotten first or an
    // earlier answer would decide this test.
    TGameForm::ForgetReportProgramCheck();
    vox::statsEnabled = true;
    TTestGameForm* form = MakeForm();
    Show(form, 0xC2);
    // The setting alone is not enough: statsEnabled is true, but without the report program
    // statistics count as off and the slice button stays hidden.
    EXPECT_FALSE(TGameForm::IsUseStatistics());
    EXPECT_TRUE(form->SbContr->isHidden());
}

// What a key changed on the window, for the function-key table.
struct KeyEffect {
    int threshold, controlTime, pause, mode;
    bool textShown, viewMode, visible;
    int helpCalls;
    // The defaulted comparison covers every member, so a field added later is compared without
    // more work. The output operator below lists its fields by hand and has to be extended.
    friend bool operator==(const KeyEffect&, const KeyEffect&) = default;
};

// Lets a failed comparison print the values by name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const KeyEffect& e) {
    return out << "threshold " << e.threshold << " time " << e.controlTime << " pause " << e.pause
               << " mode " << e.mode << " text " << e.textShown << " view " << e.viewMode
               << " visible " << e.visible << " help " << e.helpCalls;
}

TEST_F(Fixture, FunctionKeysWorkOnlyForShownControls) {
    // F1 starts the viewer only when a help book exists, so without this file the count would stay
    // 0.
    MakeFile("sound_help.chm");
    int helpCalls = 0;
    TGameForm::SetHelpViewer(
        [&](const std::string&, const std::string&) { return ++helpCalls, true; });
    // The state right after a showing. Every row differs from it in one field at most, so a key
    // that changes something else as well is caught.
    const KeyEffect start{10, 6, 0, 0, false, false, true, 0};
    struct Case {
        int key;
        int32_t bit;
        KeyEffect changed;
    } cases[] = {
        {FKey(1), kBtnHelp, {10, 6, 0, 0, false, false, true, 1}},
        {FKey(2), kBtnThreshold, {20, 6, 0, 0, false, false, true, 0}},
        {FKey(3), kBtnControlTime, {10, 7, 0, 0, false, false, true, 0}},
        {FKey(4), kBtnPause, {10, 6, 2, 0, false, false, true, 0}},
        {FKey(5), kBtnTextField, {10, 6, 0, 0, true, false, true, 0}},
        {FKey(6), kBtnMode, {10, 6, 0, 1, false, false, true, 0}},
        {FKey(9), kBtnViewMode, {10, 6, 0, 0, false, true, true, 0}},
        {FKey(10), kBtnExit, {10, 6, 0, 0, false, false, false, 0}},
        // F7 and F8 reach handlers that do nothing in the base.
        {FKey(7), kBtnStatistics, start},
        {FKey(8), kBtnPlay, start},
        {FKey(11), kBtnControlSound, start},
        {FKey(12), kBtnVoiceLevel, start},
    };
    for (const Case& c : cases) {
        // Each key is tried with every bit except its own, where nothing may change, and then with
        // its own bit alone. For F2 the first word leaves threshold 10 and the second gives 20.
        for (int32_t word : {0x1FFF & ~c.bit, c.bit}) {
            helpCalls = 0;
            // A new window each time, so that a changed setting or a closed window does not reach
            // the next try.
            TTestGameForm* form = MakeForm();
            form->RunExercise(word, 0, "page.html");
            form->PressKey(c.key);
            const KeyEffect effect{form->threshold,
                                   form->controlTime,
                                   form->pause,
                                   form->mode,
                                   !form->PanelText->isHidden(),
                                   form->viewMode,
                                   form->isVisible(),
                                   helpCalls};
            EXPECT_EQ(effect, word == c.bit ? c.changed : start)
                << "key " << c.key << " word " << word;
        }
    }
}

TEST_F(Fixture, ModalShowingFillsTheScreenAndEndsWithExit) {
    TTestGameForm* form = MakeForm(1024, 768);
    // Windows here otherwise show without blocking; with this off RunExercise is modal and waits
    // for the window to close.
    form->SetPreviewShowing(false);
    QRect shownAt;
    // Arranged before RunExercise, because nothing after that call runs until the window closes.
    // The F10 sent inside is what ends the wait.
    AnswerModalWindowSoon([&](QWidget* window) {
        // The geometry is copied while the window is open and checked after it has closed.
        shownAt = window->geometry();
        EXPECT_EQ(window, form);
        form->PressKey(FKey(10));
    });
    form->RunExercise(kBtnExit, 0, "page.html");  // returns once the window closed
    EXPECT_EQ(shownAt, QRect(0, 0, 1024, 768));
    EXPECT_FALSE(form->isVisible());
    // The end of a modal showing must also leave measuring switched off.
    EXPECT_FALSE(vox::measuring);
}

TEST_F(Fixture, SpaceClearsTheRunTime) {
    TTestGameForm* form = MakeForm();
    Show(form, 0);
    // An invented time, so that the reset to 0.0 can be told from a label that was never touched.
    form->LabelTrainingTime->setText(QStringLiteral("12.3"));
    form->PressKey(forms::kVkSpace);
    EXPECT_EQ(form->LabelTrainingTime->text(), "0.0");
}

TEST_F(Fixture, SettingButtonsWrapAndLabelTheirValues) {
    using Click = void (TGameForm::*)();
    // A row gives the handler, the setting it changes and the label that shows it. The ranges are
    // 10 to 60 by 10 for the threshold, 1 to 60 by 1 for the control time and 0 to 20 by 2 for the
    // pause. Stepping past either end goes to the other.
    struct Case {
        const char* name;
        Click click;
        int32_t TTestGameForm::*field;
        QLabel* TGameForm::*label;
        int from, to;
        // Control time and pause are padded to two characters, as in " 7", while thresholds have
        // two digits anyway.
        const char* text;
    } cases[] = {
        {"mic plus", &TGameForm::SpeedButtonMicPlusClick, &TTestGameForm::threshold,
         &TGameForm::LabelMicVolume, 50, 60, "60"},
        {"mic plus wraps", &TGameForm::SpeedButtonMicPlusClick, &TTestGameForm::threshold,
         &TGameForm::LabelMicVolume, 60, 10, "10"},
        {"mic minus wraps", &TGameForm::SpeedButtonMicMinusClick, &TTestGameForm::threshold,
         &TGameForm::LabelMicVolume, 10, 60, "60"},
        {"time plus", &TGameForm::SpeedButtonControlTimePlusClick, &TTestGameForm::controlTime,
         &TGameForm::LabelControlTime, 6, 7, " 7"},
        {"time plus to 10", &TGameForm::SpeedButtonControlTimePlusClick,
         &TTestGameForm::controlTime, &TGameForm::LabelControlTime, 9, 10, "10"},
        {"time plus wraps", &TGameForm::SpeedButtonControlTimePlusClick,
         &TTestGameForm::controlTime, &TGameForm::LabelControlTime, 60, 1, " 1"},
        {"time minus wraps", &TGameForm::SpeedButtonControlTimeMinusClick,
         &TTestGameForm::controlTime, &TGameForm::LabelControlTime, 1, 60, "60"},
        {"time minus", &TGameForm::SpeedButtonControlTimeMinusClick, &TTestGameForm::controlTime,
         &TGameForm::LabelControlTime, 10, 9, " 9"},
        {"pause plus", &TGameForm::SpeedButtonTimeDelayPlusClick, &TTestGameForm::pause,
         &TGameForm::LabelDelayTime, 8, 10, "10"},
        {"pause plus wraps", &TGameForm::SpeedButtonTimeDelayPlusClick, &TTestGameForm::pause,
         &TGameForm::LabelDelayTime, 20, 0, " 0"},
        {"pause minus wraps", &TGameForm::SpeedButtonTimeDelayMinusClick, &TTestGameForm::pause,
         &TGameForm::LabelDelayTime, 0, 20, "20"},
        {"pause minus", &TGameForm::SpeedButtonTimeDelayMinusClick, &TTestGameForm::pause,
         &TGameForm::LabelDelayTime, 10, 8, " 8"},
    };
    TTestGameForm* form = MakeForm();
    Show(form, 0x1FFF);
    for (const Case& c : cases) {
        // The field is set directly and its label does not matter yet; the click has to bring both
        // to the expected value.
        form->*c.field = c.from;
        form->resetAttempts = 0;
        (form->*c.click)();
        EXPECT_EQ(form->*c.field, c.to) << c.name;
        EXPECT_EQ((form->*c.label)->text(), c.text) << c.name;
        // Exactly one reset per click, on a wrap too: an attempt begun under the old setting must
        // not go on under the new one.
        EXPECT_EQ(form->resetAttempts, 1) << c.name;
    }
}

TEST_F(Fixture, ControlTimeStaysWhileRecordingButTheAttemptEnds) {
    TTestGameForm* form = MakeForm();
    Show(form, 0x1FFF);
    // While recording, the time itself is locked, but each click still ends the attempt, so two
    // clicks leave the 6 and count two resets.
    form->recording = true;
    form->SpeedButtonControlTimePlusClick();
    form->SpeedButtonControlTimeMinusClick();
    EXPECT_EQ(form->controlTime, 6);
    EXPECT_EQ(form->resetAttempts, 2);
}

TEST_F(Fixture, ModeCyclesThroughThree) {
    TTestGameForm* form = MakeForm();
    std::vector<int> modes;
    for (int i = 0; i < 4; ++i) {
        form->SpeedButtonModeClick();
        modes.push_back(form->mode);
    }
    // Starting from 0, the third click returns to 0 and the fourth shows that the cycle goes on.
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(Fixture, EveryShowingStartsFromTheDefaults) {
    TTestGameForm* form = MakeForm();
    form->RunExercise(0x1FFF, 0, "a.html");
    // The defaults are written without padding, "6" and not " 6"; the padded form appears only
    // after a setting button was used.
    EXPECT_EQ(form->LabelControlTime->text(), "6");
    EXPECT_EQ(form->LabelDelayTime->text(), "0");
    form->SpeedButtonMicPlusClick();
    form->SpeedButtonControlTimePlusClick();
    form->SpeedButtonTimeDelayPlusClick();
    EXPECT_EQ(form->LabelControlTime->text(), " 7");
    // The changed settings are left in place on purpose. The next showing, and not the closing, is
    // what this test expects to restore them.
    form->Close();

    form->RunExercise(0x1FFF, 0, "b.html");
    EXPECT_EQ(std::make_tuple(form->threshold, form->controlTime, form->pause),
              std::make_tuple(10, 6, 0));
    EXPECT_EQ(form->LabelMicVolume->text(), "10");
    EXPECT_EQ(form->LabelControlTime->text(), "6");
    EXPECT_EQ(form->LabelDelayTime->text(), "0");
    EXPECT_EQ(form->LabelTrainingTime->text(), "0.0");
    // The page of the second call must replace a.html, or help would open at the former exercise.
    EXPECT_EQ(form->helpPage, "b.html");
}

TEST_F(Fixture, KeysWordShowsKeyImagesOnlyWithOnScreenInput) {
    // Gives one character per image in the order Space, Ctrl+C, Ctrl+X, Enter, Delete, Esc.
    auto shown = [](TTestGameForm* f) {
        std::string bits;
        for (forms::TImage* image :
             {f->IVkSpace, f->IVkCtrlC, f->IVkCtrlX, f->IVkEnter, f->IVkDelete, f->IVkEsc})
            bits += image->isHidden() ? '0' : '1';
        return bits;
    };
    TTestGameForm* form = MakeForm();
    Show(form, 0, 0x001F);
    // Bits 0 to 4 are set, but without bit 15 on-screen input is off and the images stay hidden.
    EXPECT_EQ(shown(form), "000000");
    EXPECT_FALSE(TGameForm::onScreenInput);

    // The word is a signed 16-bit number, so with bit 15 set it is negative; the cast keeps the
    // bits. Here bit 15 switches on-screen input on and bit 0 shows the space image.
    Show(form, 0, static_cast<int16_t>(0x8001));
    EXPECT_EQ(shown(form), "100000");
    EXPECT_TRUE(TGameForm::onScreenInput);

    Show(form, 0, static_cast<int16_t>(0x801F));
    // Bits 0 to 4 show the first five images and the sixth stays hidden.
    EXPECT_EQ(shown(form), "111110");
    // Without bit 15 the images keep what the earlier showing gave them.
    Show(form, 0, 0x0001);
    EXPECT_EQ(shown(form), "111110");
    EXPECT_FALSE(TGameForm::onScreenInput);
}

TEST_F(Fixture, TextFieldKeepsOneLine) {
    TTestGameForm* form = MakeForm();
    Show(form, kBtnTextField);
    form->SpeedButtonTextFieldClick();
    ASSERT_FALSE(form->PanelText->isHidden());
    const QString inputs[] = {QStringLiteral("мама\nмыла\nраму"), QStringLiteral("\n"),
                              QStringLiteral("одна строка")};
    // The text is cut at the first line break, so a lone break leaves an empty field and a single
    // line passes unchanged.
    const QString kept[] = {QStringLiteral("мама"), QString(), QStringLiteral("одна строка")};
    for (int i = 0; i < 3; ++i) {
        form->MemoText->SetText(inputs[i]);
        EXPECT_EQ(form->MemoText->Text(), kept[i]);
        // At most one and not exactly one, as the test leaves open how an empty memo counts its
        // lines.
        EXPECT_LE(form->MemoText->LineCount(), 1);
    }
    // A second click clears and hides the field.
    form->SpeedButtonTextFieldClick();
    EXPECT_TRUE(form->PanelText->isHidden());
    EXPECT_TRUE(form->MemoText->Text().isEmpty());
}

TEST_F(Fixture, OnScreenInputEditsTheFieldWithTheKeyboard) {
    TTestGameForm* form = MakeForm();
    // The shift state is static and outlives a keyboard window, so an earlier test could otherwise
    // change which letters come out.
    TVirtKbdForm::shiftState = 0;
    int opened = 0;
    Show(form, kBtnTextField, static_cast<int16_t>(0x8011));
    // Queued before the click, because the click opens the keyboard as a modal window and returns
    // only after it closes.
    AnswerModalWindowSoon([&](QWidget* window) {
        auto* keyboard = dynamic_cast<TVirtKbdForm*>(window);
        // Inside the lambda a failed ASSERT leaves only the lambda, so the null keyboard is not
        // used, but the test itself goes on.
        ASSERT_NE(keyboard, nullptr);
        ++opened;
        // The key codes are the letters' bytes in Windows-1251.
        keyboard->KeyClick(0xE4);  // д
        keyboard->KeyClick(0xE0);  // а
        keyboard->Close();
    });
    form->SpeedButtonTextFieldClick();
    EXPECT_EQ(form->MemoText->Text(), QStringLiteral("да"));
    EXPECT_FALSE(form->PanelText->isHidden());
    form->SpeedButtonTextFieldClick();  // hides it again

    // Without on-screen input the field opens for the real keyboard only.
    Show(form, kBtnTextField, 0x0011);
    form->SpeedButtonTextFieldClick();
    // Still 1 from the first half: with bit 15 clear no keyboard window was opened.
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(form->PanelText->isHidden());
    // The earlier word is gone, since hiding the field clears it.
    EXPECT_TRUE(form->MemoText->Text().isEmpty());
}

TEST_F(Fixture, KeyboardLeavingTheFieldEmptyHidesIt) {
    TTestGameForm* form = MakeForm();
    // Only bit 15 is set: on-screen input works without any key image.
    Show(form, kBtnTextField, static_cast<int16_t>(0x8000));
    AnswerModalWindowSoon([](QWidget* window) { static_cast<forms::TForm*>(window)->Close(); });
    form->SpeedButtonTextFieldClick();
    // Closing the keyboard without typing leaves nothing to show, so the field goes away without a
    // second click.
    EXPECT_TRUE(form->PanelText->isHidden());
}

TEST_F(Fixture, MemoKeysHideTheFieldAndClose) {
    TTestGameForm* form = MakeForm();
    Show(form, kBtnTextField);
    form->SpeedButtonTextFieldClick();
    int key = FKey(5);
    // While the memo has the focus it gets the keys first, so it has to handle F5 and F10 itself:
    // F5 hides the field like its button, F10 closes the window.
    form->MemoTextKeyDown(key, 0);
    EXPECT_TRUE(form->PanelText->isHidden());
    key = FKey(10);
    form->MemoTextKeyDown(key, 0);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Fixture, HelpPrefersTheNewerBook) {
    struct Case {
        std::vector<std::string> files;
        // With both books present the versioned one wins; either is used when it is alone, and
        // with none the viewer is not called.
        std::string opened;  // empty: no viewer started
    } cases[] = {
        {{}, ""},
        {{"sound_help.chm"}, "sound_help.chm::/windmill.html"},
        {{"Orvena-7 v1.4.chm"}, "Orvena-7 v1.4.chm::/windmill.html"},
        {{"sound_help.chm", "Orvena-7 v1.4.chm"}, "Orvena-7 v1.4.chm::/windmill.html"},
    };
    for (const Case& c : cases) {
        // Both books are removed first, as the previous case may have left its own behind.
        std::filesystem::remove("sound_help.chm");
        std::filesystem::remove("Orvena-7 v1.4.chm");
        for (const std::string& file : c.files) MakeFile(file);
        std::vector<std::string> opened;
        TGameForm::SetHelpViewer([&](const std::string& file, const std::string& page) {
            opened.push_back(file + "::/" + page);
            return true;
        });
        TTestGameForm* form = MakeForm();
        Show(form, kBtnHelp, 0, "windmill.html");
        form->PressKey(FKey(1));
        form->SpeedButtonHelpClick();
        const std::vector<std::string> expected =
            c.opened.empty() ? std::vector<std::string>{}
                             : std::vector<std::string>{c.opened, c.opened};
        EXPECT_EQ(opened, expected) << c.files.size();
    }
}

TEST_F(Fixture, BarDialogsOpenForTheCallingWindow) {
    TTestGameForm* form = MakeForm(1920, 1080);
    std::vector<std::string> opened;
    TGameForm::SetControlSoundDialog([&](TGameForm& caller) {
        EXPECT_EQ(&caller, form);
        // The design area scaled by height is 800 x 1.8 = 1440 wide, and centred on 1920 it leaves
        // (1920 - 1440) / 2 = 240 on the left.
        EXPECT_EQ(caller.CenterLeft(), 240);
        opened.push_back("control sound");
    });
    TGameForm::SetVoiceLevelDialog([&](TGameForm& caller) {
        EXPECT_DOUBLE_EQ(caller.ScaleY(), 1.8);
        opened.push_back("voice level");
    });
    // With only the exit bit shown, F11 and F12 must not reach the installed dialogs.
    Show(form, kBtnExit);  // F11 and F12 belong to their buttons
    form->PressKey(FKey(11));
    form->PressKey(FKey(12));
    EXPECT_TRUE(opened.empty());
    Show(form, kBtnControlSound | kBtnVoiceLevel);
    form->PressKey(FKey(11));
    form->PressKey(FKey(12));
    form->SpeedButtonControlSound->Click();
    form->SpeedButtonVoiceLevel->Click();
    // Two keys and then two clicks, in that order, so key and button lead to the same dialog.
    EXPECT_EQ(opened, (std::vector<std::string>{"control sound", "voice level", "control sound",
                                                "voice level"}));
    // The dialogs are static and hold references to this test's locals, so they must be taken out
    // before the test ends.
    TGameForm::SetControlSoundDialog({});
    TGameForm::SetVoiceLevelDialog({});
    form->SpeedButtonControlSound->Click();  // none installed: nothing happens
}

TEST_F(Fixture, LoudnessKeepsTheLargestAboveTheFloor) {
    struct Case {
        std::vector<double> values;
        double level;
    } cases[] = {
        {{}, -60.0},         {{-75.0, -80.0}, -60.0},
        {{-30.0}, -30.0},    {{-50.0, -12.5, -40.0}, -12.5},
        {{3.0, -70.0}, 3.0},
    };
    TTestGameForm* form = MakeForm();
    for (const Case& c : cases) {
        // 10 is louder than every value in the table, so a call that only raised the old level
        // would fail. Each call starts over from the floor of -60: {-75, -80} gives -60 and {-50,
        // -12.5, -40} gives -12.5. An empty block also gives the floor.
        form->level = 10.0;
        form->AddAmplitudeData(c.values.data(), static_cast<int32_t>(c.values.size()));
        EXPECT_EQ(form->level.load(), c.level) << c.values.size();
    }
    form->ResetLevel();
    EXPECT_EQ(form->level.load(), -60.0);
}

TEST_F(Fixture, LogReachesTheMemoOnlyInDebugMode) {
    TTestGameForm* form = MakeForm();
    // Debug mode is still off, so the line must not be stored for later either: the memo stays
    // empty.
    form->LogMessage(QStringLiteral("hidden"));
    EXPECT_TRUE(form->MLog->Text().isEmpty());

    // Set before the showing, which is what brings the log memo out.
    form->debugMode = true;
    Show(form, 0);
    EXPECT_FALSE(form->MLog->isHidden());
    // Removes whatever the showing itself may have logged, so that the exact text can be compared.
    form->MLog->clear();
    form->LogMessage(QStringLiteral("one"));
    // The thread is joined at once, which fixes the order of the two lines. Processing events then
    // lets a line handed over through the event queue reach the memo.
    std::thread([form] { form->LogMessage(QStringLiteral("from the polling thread")); }).join();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->MLog->Text(), "one\nfrom the polling thread");
}

TEST(GameFormDebugName, NeedsThePrefixAndMore) {
    // The prefix alone is refused: at least one more character has to follow, and the prefix must
    // stand at the very start of the name.
    EXPECT_FALSE(TGameForm::IsDebugComputerName(QStringLiteral("ORVDEBUG")));
    EXPECT_TRUE(TGameForm::IsDebugComputerName(QStringLiteral("ORVDEBUG-PC")));
    EXPECT_FALSE(TGameForm::IsDebugComputerName(QStringLiteral("XORVDEBUG-PC")));
    EXPECT_FALSE(TGameForm::IsDebugComputerName(QString()));
}

TEST_F(Fixture, KeyImagesSendKeysToTheFocusedWidget) {
    TTestGameForm* form = MakeForm();
    Show(form, 0, static_cast<int16_t>(0x803F));
    // A child of the form on the stack; it is destroyed at the end of the test, before the form
    // could delete it.
    QLineEdit target(form);
    target.show();
    target.setFocus();
    // A widget gets the keyboard focus only in an active window, and the key image sends to
    // whichever widget has it.
    QApplication::setActiveWindow(form);
    form->IVkSpaceClick();
    QCoreApplication::processEvents();
    // Some platforms, such as those without a real display, do not grant the focus. The key then
    // has nowhere to go, so the test is skipped instead of failing.
    if (QApplication::focusWidget() != &target) GTEST_SKIP() << "no focus on this platform";
    EXPECT_EQ(target.text(), " ");
}

}  // namespace
