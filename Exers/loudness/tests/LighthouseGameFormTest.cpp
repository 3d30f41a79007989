// The lighthouse: the teacher's Space in modes 1 and 2, the voice in mode 3,
// the threshold panel by mode, and its statistics record.
#include <QTimer>

#include "loudness/LighthouseGameForm.h"
#include "platform/forms/Panel.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/VirtualKeys.h"
#include "support/TimedFixture.h"

namespace {

// Checks how the lighthouse lamp is switched in each mode and what is stored at Close. Space
// toggles the lamp in mode index 0; in index 2 each onset of sound fed through Ticks toggles it
// and counts as a success. The stored text numbers the modes from 1. Start ends the opening phase
// by calling the start timer's handler by hand, and voice tests then take two mode steps to reach
// index 2.
class LighthouseProbe : public TLighthouseGameForm {
public:
    using ExerStatFields::goodCount;
    using TLighthouseGameForm::buttonMask;
    using TLighthouseGameForm::lightOn;
    using TLighthouseGameForm::mode;
    using TLighthouseGameForm::spaceCount;

    void StepMode() { TimedFixture::Press(this, forms::kVkF1 + 5); }
};

constexpr double kLimit = -59.5;  // threshold 10
constexpr double kLoud = -30.0;
constexpr double kQuiet = -60.0;

class LighthouseTest : public TimedFixture {
protected:
    LighthouseProbe* Start() {
        auto* form = Make<LighthouseProbe>();
        form->RunExercise(0, 1, "lighthouse.html");
        form->StartTimerTimer();
        return form;
    }
    LighthouseProbe* StartInVoiceMode() {
        LighthouseProbe* form = Start();
        form->StepMode();
        form->StepMode();
        EXPECT_EQ(form->mode, 2);
        return form;
    }
};

TEST_F(LighthouseTest, ShowsItsOwnBarWhateverWordItIsGiven) {
    LighthouseProbe* form = Start();
    // Start passes 0 and 1 to RunExercise, so 211 is set by the form and not taken from the
    // arguments.
    EXPECT_EQ(form->buttonMask, 211);
    EXPECT_FALSE(form->SpeedButtonMode->isHidden());
    EXPECT_TRUE(form->PanelMic->isHidden()) << "mode 1 is the teacher's";
}

TEST_F(LighthouseTest, ThreeSpacesInModeOneGiveTwoSwitchOnsAndTheirText) {
    EnableStatistics();
    LighthouseProbe* form = Start();
    // Each Space flips the lamp but only switching on is counted, so on, off, on gives 2.
    for (bool on : {true, false, true}) {
        Press(form, forms::kVkSpace);
        EXPECT_EQ(form->lightOn, on);
    }
    EXPECT_EQ(form->spaceCount[0], 2);
    form->Close();
    EXPECT_EQ(StoredTexts("Маяк"),
              std::vector<std::string>{"Режим работы: 1\r\n    Удачных попыток: 2\r\n"});
}

TEST_F(LighthouseTest, TheModeButtonShowsTheThresholdPanelOnlyForTheVoice) {
    LighthouseProbe* form = Start();
    struct Step {
        int mode;
        bool panel;
        bool timer;
    } steps[] = {{1, false, false}, {2, true, true}, {0, false, false}};
    // The steps continue from index 0 and come round to it again, so the two F6 presses after the
    // loop reach index 2.
    for (const Step& s : steps) {
        form->SpeedButtonModeClick();
        EXPECT_EQ(form->mode, s.mode);
        EXPECT_EQ(!form->PanelMic->isHidden(), s.panel) << "mode " << s.mode;
        EXPECT_EQ(form->GameTimer->isActive(), s.timer) << "mode " << s.mode;
        EXPECT_FALSE(form->lightOn);
    }
    form->StepMode();
    form->StepMode();
    EXPECT_FALSE(form->PanelMic->isHidden()) << "F6 too";
}

TEST_F(LighthouseTest, AQuickSwitchToTheVoiceKeepsTheThresholdPanel) {
    auto* form = Make<LighthouseProbe>();
    form->RunExercise(0, 1, "lighthouse.html");
    EXPECT_FALSE(form->PanelMic->isHidden()) << "until the start timer";
    // Both steps come before the start timer's handler has run. That handler hides the panel in
    // mode 1, so it has to go by the mode reached by then, not the one the showing began with.
    form->StepMode();
    form->StepMode();
    form->StartTimerTimer();
    EXPECT_FALSE(form->PanelMic->isHidden());
    EXPECT_FALSE(form->StartTimer->isActive());
}

TEST_F(LighthouseTest, SpaceInVoiceModeOnlyMarksTheModeUsed) {
    EnableStatistics();
    LighthouseProbe* form = StartInVoiceMode();
    Press(form, forms::kVkSpace);
    EXPECT_FALSE(form->lightOn);
    form->Close();
    // The mode heading is stored with two trailing spaces even when no threshold follows.
    EXPECT_EQ(StoredTexts("Маяк"), std::vector<std::string>{"Режим работы: 3\r\n  "});
}

// An onset flips the lamp, so the second one turns it off and still counts. While the sound lasts
// the lamp flips again every ten ticks; in silence it stays lit for ten ticks after the onset and
// goes off on the eleventh. One quiet tick is enough to make the next sound an onset. The phases
// share one form, so moving a row changes the results of those after it.
TEST_F(LighthouseTest, VoiceSwitchesOnEachOnsetBlinksWhileItLastsAndGoesOffAfterASecond) {
    struct Phase {
        double dB;
        int ticks;
        bool lightAfter;
        int successesAfter;
    } phases[] = {
        {kQuiet, 30, false, 0}, {kLimit, 1, true, 1},  // exactly on the limit counts as sound
        {kLoud, 9, true, 1},                           // the same sound, not yet a second
        {kLoud, 1, false, 1},                          // ten ticks on: blink
        {kLoud, 10, true, 1},   {kQuiet, 1, true, 1},
        {kLoud, 1, false, 2},  // a new onset switches and counts
        {kLoud, 1, false, 2},   {kQuiet, 1, false, 2},
        {kLoud, 1, true, 3},    {kQuiet, 10, true, 3},  // a second of silence keeps it on
        {kQuiet, 1, false, 3},                          // and then it goes off
    };
    LighthouseProbe* form = StartInVoiceMode();
    int n = 0;
    for (const Phase& p : phases) {
        Ticks(form, p.ticks, p.dB);
        EXPECT_EQ(form->lightOn, p.lightAfter) << "phase " << n;
        EXPECT_EQ(form->goodCount[0], p.successesAfter) << "phase " << n;
        ++n;
    }
}

TEST_F(LighthouseTest, AnOnsetAfterLongSilenceStillBurnsItsSecond) {
    LighthouseProbe* form = StartInVoiceMode();
    Ticks(form, 50, kQuiet);
    Ticks(form, 1, kLoud);
    // The second is counted from the onset; if the 50 quiet ticks before it still counted, the
    // lamp would go off too early.
    Ticks(form, 10, kQuiet);
    EXPECT_TRUE(form->lightOn);
}

TEST_F(LighthouseTest, VoiceModeTextListsEachThresholdWithItsOnsets) {
    EnableStatistics();
    LighthouseProbe* form = Start();
    Press(form, forms::kVkSpace);  // mode 1: on
    form->StepMode();
    form->StepMode();
    Ticks(form, 1, kLoud);
    Ticks(form, 1, kQuiet);
    Ticks(form, 1, kLoud);
    form->SpeedButtonMicPlusClick();
    form->SpeedButtonMicPlusClick();  // threshold 30, limit -40
    // -45 is sound at threshold 10 but silence at 30, so -35 is a new onset there. Threshold 20
    // and mode 2 are only passed through and get no lines.
    Ticks(form, 1, -45.0);
    Ticks(form, 1, -35.0);
    form->Close();
    EXPECT_EQ(StoredTexts("Маяк"), std::vector<std::string>{"Режим работы: 1\r\n"
                                                            "    Удачных попыток: 1\r\n"
                                                            "Режим работы: 3\r\n"
                                                            "    Порог: 10\r\n"
                                                            "    Удачных попыток: 2\r\n"
                                                            "  Порог: 30\r\n"
                                                            "    Удачных попыток: 1\r\n"});
}

TEST_F(LighthouseTest, AMissingPictureIsReportedOnceWhileTheVoiceSwitchesTheLight) {
    LighthouseProbe* form = StartInVoiceMode();
    // The test makes no picture files, and the five onsets flip the lamp five times, yet only one
    // message may result.
    for (int onset = 0; onset < 5; ++onset) {
        Ticks(form, 1, kLoud);
        Ticks(form, 1, kQuiet);
    }
    EXPECT_EQ(form->goodCount[0], 5);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(LighthouseTest, NothingIsStoredWhenNoModeWasUsed) {
    EnableStatistics();
    LighthouseProbe* form = Start();
    form->Close();
    EXPECT_TRUE(StoredTexts("Маяк").empty());
}

}  // namespace
