// The boat on its river: the window's handlers called as the timers and the
// polling thread call them, on a test clock, with pictures of one colour
// each so that a pixel tells what was drawn.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <vector>

#include "framework/SampleFilePlayer.h"
#include "framework/tests/support/RecordingLessonServices.h"
#include "host/VoxSound.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/system/Clock.h"
#include "support/LoudnessLesson.h"
#include "support/VoiceProbe.h"
#include "voice/BoatGameForm.h"

namespace {

const std::string kBackground = "JPG\\Games\\Boat\\Boat_background.bmp";
// Strings at this level are built from top to bottom, so kForms has to stand before the names made
// from it. The names also serve as the expected results when a pixel is looked up.
const std::string kForms = "forms\\TBoatGameForm\\";
const std::string kBoat = kForms + "ImgBoat.bmp";
const std::string kBoatError = kForms + "ImgBoatError.bmp";
const std::string kTopCoast = kForms + "ImgTopCoastDark.bmp";
const std::string kBottomCoast = kForms + "ImgBottomCoastDark.bmp";
const std::string kDockDark = kForms + "ImgDockDark.bmp";
const std::string kDockLight = kForms + "ImgDockLight.bmp";

// Opens the handlers and fields the tests need, with one call for one measured value or one key.
class Boat : public VoiceProbe<TBoatGameForm> {
public:
    using TGameForm::controlTime;
    void Pitch(double hz) { this->AddF0Data(&hz, 1); }
    void Press(int key) { this->PressKey(key); }
    void MorePause(int steps) {
        for (int n = 0; n < steps; ++n) this->SpeedButtonTimeDelayPlusClick();
    }
};

class BoatTest : public VoiceFixture {
protected:
    void SetUp() override {
        VoiceFixture::SetUp();
        MakePictures({kBackground});
        MakePictures({kTopCoast, kForms + "ImgTopCoastLight.bmp"}, {754, 274});
        MakePictures({kBottomCoast, kForms + "ImgBottomCoastLight.bmp"}, {754, 252});
        MakeSprite(kBoat, kForms + "ImgBoatMask.bmp", {165, 90});
        MakePictures({kBoatError}, {165, 90});
        MakeSprite(kDockDark, kForms + "ImgDockDarkMask.bmp", {95, 324});
        MakeSprite(kDockLight, kForms + "ImgDockLightMask.bmp", {95, 324});
        InstallReportProgram();
        services.statisticsOn = true;
        // On the test clock time passes only when a test advances it, so the boat's places can be
        // compared as exact numbers.
        platform::SetTestClock(46000.0, 1000);
    }
    void TearDown() override {
        // The player is shared by the whole program. One left installed would keep references to
        // the local variables of a test that has ended.
        vox::SetSampleFilePlayer({});
        VoiceFixture::TearDown();
    }

    Boat* Shown() {
        auto* boat = Make<Boat>();
        Run(boat);
        // Called by hand, so the window's delayed start does not have to be waited for.
        boat->InitTimerTimer();
        return boat;
    }
    // Space, the arming, then the voice's first values; the UI thread takes
    // the timer start the polling thread asked for.
    static void StartSinging(Boat* boat, double pitch = 262, double dB = -20) {
        boat->Press(forms::kVkSpace);
        // Stands for the 0.7 s timer running out, without the wait.
        boat->Timer1Timer();
        boat->Loudness(dB);
        boat->Pitch(pitch);
        QCoreApplication::processEvents();
    }
    // One game-timer tick ms later, after a loudness and a pitch value.
    static void Sail(Boat* boat, int ms, double pitch = 262, double dB = -20) {
        // The clock moves before the values arrive, so they and the tick all see the new time.
        platform::AdvanceTestClock(ms);
        boat->Loudness(dB);
        boat->Pitch(pitch);
        boat->GameTimerTimer();
    }
    // Ticks every 50 ms on the note until the attempt ends.
    static void SailToTheDock(Boat* boat, double pitch = 262) {
        // At most 200 ticks, or 10 s on the test clock. A 6 s attempt needs 120, so the limit only
        // keeps a boat that never arrives from looping for ever.
        for (int n = 0; n < 200 && boat->Running(); ++n) Sail(boat, 50, pitch);
    }

    std::string BoatPicture(const Boat* boat) const {
        // The middle of the 165 x 90 boat, whose resting corner is at (25, 230). The offset is
        // subtracted, so a higher pitch moves the boat up the screen.
        return PictureAt(boat->ImagePrimaryTop, 25 + boat->BoatX() + 82,
                         230 - boat->BoatOffset() + 45);
    }
    std::string DockPicture(const Boat* boat) const {
        // Near the middle of the 95 x 324 dock. A boat that has arrived ends at 25 + 490 + 165 =
        // 680, just left of the dock's first column, and cannot hide it.
        return PictureAt(boat->ImagePrimaryTop, 681 + 47, 21 + 160);
    }
    // What the picture shows in the middle of the river at row y.
    std::string RiverAt(const Boat* boat, int y) const {
        // Column 400 lies right of the boat at its start (25 to 189) and left of the dock (from
        // 681), so only coast or water is seen there.
        return PictureAt(boat->ImagePrimaryTop, 400, y);
    }
    std::string Text(const Boat* boat) const { return boat->OwnStatisticsText()->toStdString(); }

    RecordingLessonServices services;
};

QString Tones(const char* text) {
    // Every comma is replaced by the system's decimal sign, so the expected texts may hold commas
    // only inside numbers.
    return QString::fromUtf8(text).replace(',', QLocale::system().decimalPoint());
}

// Follows one attempt through its states: armed after Space, measuring after Timer1, sailing from
// the first loud value, and ended at the dock. Each check comes before the next event, so a state
// entered too early is noticed.
TEST_F(BoatTest, SailsFromTheVoiceOnsetToTheLitDockAndCountsAGoodAttempt) {
    auto* boat = Shown();
    EXPECT_EQ(BoatPicture(boat), kBoat);
    EXPECT_EQ(DockPicture(boat), kDockDark);
    EXPECT_EQ(services.scanStarts, 0) << "nothing is measured before Space";

    boat->Press(forms::kVkSpace);
    EXPECT_TRUE(boat->Running());
    EXPECT_FALSE(services.scanning) << "0.7 s to get ready";
    EXPECT_TRUE(boat->Timer1->isActive());
    boat->Timer1Timer();
    EXPECT_TRUE(services.scanning);
    EXPECT_FALSE(boat->Timer1->isActive());

    // -70 lies below the -59.5 needed at threshold 10, so even a pitch in tune must not start the
    // boat.
    boat->Loudness(-70);  // too quiet: nothing moves yet
    boat->Pitch(262);
    QCoreApplication::processEvents();
    EXPECT_FALSE(boat->VoiceOn());
    EXPECT_FALSE(boat->GameTimer->isActive());

    platform::AdvanceTestClock(500);  // the boat's clock starts at the voice, not at Space
    boat->Loudness(-20);
    boat->Pitch(262);
    EXPECT_TRUE(boat->VoiceOn());
    EXPECT_FALSE(boat->GameTimer->isActive()) << "the polling thread only asks";
    QCoreApplication::processEvents();
    EXPECT_TRUE(boat->GameTimer->isActive());

    // The way is 490 pixels in 6 s, so 3000 ms gives 245. Had the 500 ms before the voice counted,
    // it would be 285.
    Sail(boat, 3000);
    EXPECT_EQ(boat->BoatX(), 245) << "half the way in half the control time";
    EXPECT_EQ(boat->BoatOffset(), -9);
    EXPECT_EQ(BoatPicture(boat), kBoat);
    EXPECT_EQ(boat->LabelTrainingTime->text(), "3.0");

    SailToTheDock(boat);
    EXPECT_EQ(boat->BoatX(), 490);
    EXPECT_TRUE(boat->DockLit());
    EXPECT_EQ(DockPicture(boat), kDockLight);
    EXPECT_EQ(BoatPicture(boat), kBoat);
    EXPECT_FALSE(boat->GameTimer->isActive());
    EXPECT_FALSE(services.scanning);
    EXPECT_EQ(boat->LabelTrainingTime->text(), "6.0");
    EXPECT_EQ(boat->OwnStatisticsText(),
              Tones("Контрольный звук: 262\r\n  Отклонение по высоте: 1,5\r\n    Порог: 10\r\n"
                    "      Пауза: 0\r\n        Удачных попыток: 1\r\n"
                    "        Неудачных попыток: 0"));
}

// Both ends of the band belong to it: 220 and 311 put the boat at the channel's edges, -105 and
// 105. One hertz further it jumps to 135 on that side, 30 beyond the edge, and shows the error
// picture.
TEST_F(BoatTest, ThePitchPlacesTheBoatAndLeavingTheBandRunsItOntoTheBank) {
    // Note 7 with 3 semitones: 262 Hz in 220 ... 311, a = 105.
    const struct {
        double pitch;
        int offset;
        bool offTune;
        const std::string& picture;
    } cases[] = {
        {220, -105, false, kBoat},    {311, 105, false, kBoat}, {219, -135, true, kBoatError},
        {312, 135, true, kBoatError}, {0, -9, false, kBoat},  // no pitch found: stays where 262 put
                                                              // it
    };
    auto* boat = Shown();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        // Running aground marks the attempt to its end, so each case needs a fresh one.
        boat->ResetAttempt();
        StartSinging(boat);
        Sail(boat, 50, c.pitch);
        EXPECT_EQ(boat->BoatOffset(), c.offset);
        EXPECT_EQ(boat->OffTune(), c.offTune);
        EXPECT_EQ(BoatPicture(boat), c.picture);
        EXPECT_TRUE(boat->Running()) << "the bank spoils the attempt, it does not end it";
    }
}

// Tells the boat's place from the attempt's verdict: 330 Hz is above the band's 311, and returning
// to 262 brings the boat back into the channel without removing the mark.
TEST_F(BoatTest, AnExcursionAndReturnStillFailsAtTheDockWithTheErrorPicture) {
    auto* boat = Shown();
    StartSinging(boat);
    Sail(boat, 50);
    Sail(boat, 50, 330);
    Sail(boat, 50);
    EXPECT_EQ(boat->BoatOffset(), -9) << "back in the channel";
    EXPECT_EQ(BoatPicture(boat), kBoatError) << "but aground from the excursion on";
    SailToTheDock(boat);
    EXPECT_EQ(boat->BoatX(), 490);
    EXPECT_FALSE(boat->DockLit());
    EXPECT_EQ(DockPicture(boat), kDockDark);
    EXPECT_EQ(BoatPicture(boat), kBoatError);
    EXPECT_EQ(boat->OwnStatisticsText(),
              Tones("Контрольный звук: 262\r\n  Отклонение по высоте: 1,5\r\n    Порог: 10\r\n"
                    "      Пауза: 0\r\n        Удачных попыток: 0\r\n"
                    "        Неудачных попыток: 1"));
}

// The voice must be louder than the threshold's level to count as present. With pause 0 the first
// quiet value ends the attempt. With a longer pause the time runs from the first quiet value, and
// a loud value between cancels it.
TEST_F(BoatTest, ABreakLongerThanThePauseEndsTheAttemptUncounted) {
    struct Value {
        int afterMs;
        double dB;
    };
    const struct {
        int thresholdSteps;  // threshold 10 + 10 * steps
        int pauseSteps;      // pause 2 * steps
        std::vector<Value> values;
        bool ends;
    } cases[] = {
        {0, 0, {{50, -60}}, true},   // pause 0: one quiet value
        {0, 0, {{50, -59}}, false},  // above -59.5
        {1, 0, {{50, -50}}, true},   // at the threshold level counts as quiet
        {1, 0, {{50, -49}}, false},
        {0, 2, {{50, -60}}, false},                        // pause 4 tolerates one
        {0, 2, {{50, -60}, {50, -60}}, true},              // a second 50 ms later ends it
        {0, 2, {{50, -60}, {40, -60}}, false},             // 40 ms is within the pause
        {0, 2, {{50, -60}, {50, -20}, {50, -60}}, false},  // the voice came back between
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "threshold " << 10 + 10 * c.thresholdSteps << ", pause " << 2 * c.pauseSteps
                     << ", " << c.values.size() << " values");
        // A new window for each row, since the steps below count from the settings it starts with,
        // threshold 10 and pause 0.
        auto* boat = Shown();
        boat->RaiseThreshold(c.thresholdSteps);
        boat->MorePause(c.pauseSteps);
        StartSinging(boat);
        Sail(boat, 50);
        const int sailed = boat->BoatX();
        for (const Value& v : c.values) Sail(boat, v.afterMs, 262, v.dB);
        EXPECT_EQ(!boat->Running(), c.ends);
        if (!c.ends) continue;
        EXPECT_FALSE(boat->GameTimer->isActive());
        EXPECT_FALSE(services.scanning);
        EXPECT_FALSE(boat->DockLit());
        // Not equality, because the row with two quiet values lets the boat sail on during the
        // first.
        EXPECT_GE(boat->BoatX(), sailed) << "the boat stops where it was";
        EXPECT_EQ(BoatPicture(boat), kBoat);
        EXPECT_TRUE(boat->Statistics().Empty()) << "a broken attempt is not counted";
    }
}

// Two sails of 1000 ms make 490 * 2000 / 6000 = 163. A clock restarted by the second Space would
// leave the boat at about 81.
TEST_F(BoatTest, SpaceDuringAnAttemptChangesNothing) {
    auto* boat = Shown();
    StartSinging(boat);
    Sail(boat, 1000);
    const int starts = services.scanStarts;
    boat->Press(forms::kVkSpace);
    EXPECT_FALSE(boat->Timer1->isActive());
    EXPECT_EQ(boat->LabelTrainingTime->text(), "1.0");
    Sail(boat, 1000);
    EXPECT_EQ(boat->BoatX(), 163) << "the clock still counts from the voice's onset";
    EXPECT_EQ(services.scanStarts, starts);
}

// Two events can arrive after their attempt is over: the start request queued by the polling
// thread, and the arming timer's tick. Both have to find the attempt ended and do nothing, or the
// boat would sail without a Space.
TEST_F(BoatTest, TimersOfAnAttemptThatEndedStartNothing) {
    auto* boat = Shown();
    boat->Press(forms::kVkSpace);
    boat->Timer1Timer();
    boat->Loudness(-20);   // the request is on its way to the UI thread ...
    boat->ResetAttempt();  // ... when the teacher changes a setting
    QCoreApplication::processEvents();
    EXPECT_FALSE(boat->GameTimer->isActive());
    EXPECT_FALSE(boat->Running());

    // A setting changed while armed: measuring does not start 0.7 s later.
    boat->Press(forms::kVkSpace);
    boat->SpeedButtonTimeDelayPlusClick();
    EXPECT_FALSE(boat->Timer1->isActive());
    // The tick is made by hand although the timer is stopped, as if it had already been due when
    // the setting changed.
    boat->Timer1Timer();
    EXPECT_FALSE(services.scanning);
}

// The counts form a tree of note, deviation, threshold and pause. Both attempts share note and
// deviation, so those lines appear once with two threshold blocks below. The second attempt fails
// because 400 Hz lies above the band's 311.
TEST_F(BoatTest, AttemptsAtTwoThresholdsGiveOneNoteBlockAndTheRecordAtClose) {
    auto* boat = Shown();
    StartSinging(boat);
    SailToTheDock(boat);
    boat->RaiseThreshold(1);
    StartSinging(boat);
    Sail(boat, 50, 400);
    SailToTheDock(boat);
    const QString text = Tones(
        "Контрольный звук: 262\r\n  Отклонение по высоте: 1,5\r\n"
        "    Порог: 10\r\n      Пауза: 0\r\n        Удачных попыток: 1\r\n"
        "        Неудачных попыток: 0\r\n"
        "    Порог: 20\r\n      Пауза: 0\r\n        Удачных попыток: 0\r\n"
        "        Неудачных попыток: 1");
    EXPECT_EQ(boat->OwnStatisticsText(), text);

    boat->SpeedButtonExitClick();
    // Stops the test here if nothing was stored, since the lines below read the first record.
    ASSERT_EQ(services.records.size(), 1u);
    EXPECT_EQ(services.records[0].exercise, "Лодка на реке");
    EXPECT_EQ(services.records[0].text, text.toStdString());
    // The numbers beside the text, per threshold as the other windows write them.
    EXPECT_EQ(services.records[0].values,
              R"({"controlSounds":[{"deviation":3,"frequency":262,"thresholds":[)"
              R"({"pauses":[{"bad":0,"good":1,"pause":0}],"threshold":10},)"
              R"({"pauses":[{"bad":1,"good":0,"pause":0}],"threshold":20}]}],)"
              R"("kind":10,"thresholds":[{"bad":0,"good":1,"threshold":10},)"
              R"({"bad":1,"good":0,"threshold":20}]})");
    EXPECT_EQ(services.reportStarts, 1);
    EXPECT_EQ(services.reportsDue, 0) << "its own text is no reason to remind of the report";

    // The next showing starts a new tree; without attempts nothing is stored.
    Run(boat);
    EXPECT_TRUE(boat->Statistics().Empty());
    boat->SpeedButtonExitClick();
    EXPECT_EQ(services.records.size(), 1u);
}

// The dock still lights, so switching statistics off changes what is counted and not how the
// exercise runs.
TEST_F(BoatTest, WithoutStatisticsNothingIsCounted) {
    services.statisticsOn = false;
    auto* boat = Shown();
    StartSinging(boat);
    SailToTheDock(boat);
    EXPECT_TRUE(boat->DockLit());
    EXPECT_TRUE(boat->Statistics().Empty());
}

// Each step of deviation moves both coasts 35 rows away from a channel that is 32 rows high at
// deviation 0. Deviation 3 gives 295 - 105 = 190 and 326 + 105 = 431, and deviation 6 gives 85 and
// 536. The rows just outside must show the coast.
TEST_F(BoatTest, TheControlSoundDialogsChoiceCutsTheChannelAndSetsTheBand) {
    TControlSoundForm dialog;
    const struct {
        int note, deviation;
        ControlTone tone;
        int firstWaterRow, lastWaterRow;  // the channel between the coasts' pictures
        double inBand, offBand;
        int inBandOffset;
    } cases[] = {
        // The band has no width: only the note itself, in the middle.
        {7, 0, {7, 0, 262, 262, 262}, 295, 326, 262, 263, 0},
        {8, 6, {8, 6, 294, 208, 415}, 85, 536, 415, 416, 210},
        {7, 3, {7, 3, 262, 220, 311}, 190, 431, 220, 219, -105},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "note " << c.note << ", deviation " << c.deviation);
        auto* boat = Shown();
        StartSinging(boat);
        Sail(boat, 1000);
        // The hook captures the dialog and the current case by reference, so it must be removed
        // before they go out of scope.
        TGameForm::SetControlSoundDialog([&](TGameForm&) {
            // The last case proves this: the dialog was left on note 8 by the case before, so the
            // window itself has to pass on its tone.
            EXPECT_EQ(dialog.soundNote, 7) << "the dialog opens on the window's tone";
            dialog.SetControlSound(c.note, c.deviation);
        });
        boat->Press(forms::kVkF11);
        EXPECT_FALSE(boat->Running()) << "the attempt ends";
        EXPECT_TRUE(boat->Statistics().Empty()) << "uncounted";
        EXPECT_EQ(boat->Tone(), c.tone);
        EXPECT_EQ(RiverAt(boat, c.firstWaterRow - 1), kTopCoast);
        EXPECT_EQ(RiverAt(boat, c.firstWaterRow), kBackground);
        EXPECT_EQ(RiverAt(boat, c.lastWaterRow), kBackground);
        EXPECT_EQ(RiverAt(boat, c.lastWaterRow + 1), kBottomCoast);
        EXPECT_EQ(boat->BoatX(), 0);
        EXPECT_EQ(BoatPicture(boat), kBoat);

        StartSinging(boat, c.inBand);
        EXPECT_EQ(boat->BoatOffset(), c.inBandOffset);
        EXPECT_FALSE(boat->OffTune());
        // No tick of the game timer is needed, because the pitch value alone decides whether the
        // boat is off tune.
        boat->Pitch(c.offBand);
        EXPECT_TRUE(boat->OffTune());
        boat->SpeedButtonExitClick();
    }
    TGameForm::SetControlSoundDialog({});
}

// The file number is the note plus one in two digits: note 7 plays 08.wav and note 0 plays 01.wav.
// The deviation has no part in the name, and F8 and the button give the same sound.
TEST_F(BoatTest, PlayGivesTheSungModelOfTheControlNote) {
    std::vector<std::string> played;
    vox::SetSampleFilePlayer([&](const std::string& path) {
        played.push_back(path);
        return true;
    });
    TControlSoundForm dialog;
    TGameForm::SetControlSoundDialog([&](TGameForm&) { dialog.SetControlSound(0, 2); });
    auto* boat = Shown();
    boat->Press(forms::kVkF8);
    boat->SpeedButtonPlayClick();
    boat->Press(forms::kVkF11);
    boat->Press(forms::kVkF8);
    EXPECT_EQ(played, (std::vector<std::string>{"SOUNDS\\Boat\\08.wav", "SOUNDS\\Boat\\08.wav",
                                                "SOUNDS\\Boat\\01.wav"}));
    TGameForm::SetControlSoundDialog({});
}

// Checks both ends of the scale: threshold 10 needs more than -59.5 dB, and five steps up, at 60,
// more than -10.
TEST_F(BoatTest, TheStripShowsTheLoudnessTheVoiceMustExceed) {
    auto* boat = Shown();
    EXPECT_DOUBLE_EQ(boat->ThresholdLevel(), -59.5);
    boat->RaiseThreshold(5);
    EXPECT_DOUBLE_EQ(boat->ThresholdLevel(), -10);
}

}  // namespace

// ---------------------------------------------------------------------------
// Through the real chain: the virtual unit sings from the first scan (0.7 s
// after Space), the driver measures, the polling thread feeds the window, and
// closing it stores the lesson's row.

class BoatLessonTest : public LoudnessLesson {
protected:
    // The boat and the control-sound dialog of the lesson.
    bool OpenWith(const std::string& script) {
        return Open(script, [this](const std::string& name) -> QWidget* {
            if (name != "TBoatGameForm" && name != "TControlSoundForm") return nullptr;
            QWidget* window = forms::FormRegistry::Instance().Create(name);
            // The cast gives null for the dialog, so creating it later does not overwrite the
            // boat. The tests read boat_ after the window has closed, so the window has to outlive
            // its closing.
            if (auto* boat = dynamic_cast<TBoatGameForm*>(window)) boat_ = boat;
            return window;
        });
    }

    // Shows the boat, runs prepare, sets a control time of 2 s, presses Space
    // and closes the window once the attempt has ended.
    void SingOnce(std::function<void()> prepare = [] {}) {
        bool pressed = false;
        QElapsedTimer sailing;
        QTimer pacer;
        // The call that shows the window blocks until it closes, so the whole attempt is driven by
        // this timer from inside the window's event loop.
        pacer.setInterval(20);
        QObject::connect(&pacer, &QTimer::timeout, [&] {
            // Ticks before the window is shown are passed over; the first one after that prepares
            // the attempt and presses Space.
            if (!boat_->IsModal()) return;
            if (!pressed) {
                pressed = true;
                prepare();
                // Four steps of one second, from the usual 6 s down to 2 s.
                for (int n = 0; n < 4; ++n) boat_->SpeedButtonControlTimeMinusClick();
                int space = forms::kVkSpace;
                boat_->FormKeyDown(space, 0);
                sailing.start();
                return;
            }
            // Generous: 0.7 s of arming and 2 s of sailing on a loaded machine.
            if (boat_->Running() && sailing.elapsed() < 20000) return;
            boat_->SpeedButtonExitClick();
        });
        pacer.start();
        EXPECT_EQ(ProcessorCreateTest(29), 1);  // returns once the window has closed
        pacer.stop();
    }

    // F11, answered in the dialog: the deviation down by steps, accepted.
    void NarrowTheBand(int steps) {
        TControlSoundForm* dialog = TControlSoundForm::Instance();
        ASSERT_NE(dialog, nullptr);
        // Scheduled before F11 is pressed, because the key handler returns only after the dialog
        // is answered. The dialog is also the timer's context, so the call is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(50, dialog, [dialog, steps] {
            for (int n = 0; n < steps; ++n) dialog->Button4Click();
            dialog->BitBtn1Click();
        });
        int f11 = forms::kVkF11;
        boat_->FormKeyDown(f11, 0);
    }

    TBoatGameForm* boat_ = nullptr;
};

// The vowel lasts 4 s, longer than the 2 s of sailing, so the silence after it cannot break the
// attempt.
TEST_F(BoatLessonTest, ANoteSungInTuneForTheControlTimeLightsTheDock) {
    ASSERT_TRUE(OpenWith("vowel 262 Hz а -20 dB 4 s; silence"));
    ASSERT_NE(boat_, nullptr);
    SingOnce();
    EXPECT_EQ(boat_->BoatX(), 490);
    EXPECT_TRUE(boat_->DockLit());
    EXPECT_FALSE(boat_->OffTune());
    EXPECT_EQ(Rows(), std::vector<std::string>{
                          ("Лодка на реке|" +
                           Tones("Контрольный звук: 262\r\n  Отклонение по высоте: 1,5\r\n"
                                 "    Порог: 10\r\n      Пауза: 0\r\n"
                                 "        Удачных попыток: 1\r\n        Неудачных попыток: 0"))
                              .toStdString()});
}

// Two steps down from deviation 3 leave 1. The sung 294 Hz is two semitones above 262 and so
// outside that band, though the usual deviation of 3, up to 311, would have accepted it.
TEST_F(BoatLessonTest, TwoSemitonesSharpWithDeviationOneRunsAground) {
    ASSERT_TRUE(OpenWith("vowel 294 Hz а -20 dB 4 s; silence"));
    ASSERT_NE(boat_, nullptr);
    SingOnce([&] { NarrowTheBand(2); });
    EXPECT_EQ(boat_->Tone(), TControlSoundForm::ToneOf(7, 1));
    EXPECT_EQ(boat_->BoatX(), 490) << "aground, it still reaches the dock";
    EXPECT_TRUE(boat_->OffTune());
    EXPECT_FALSE(boat_->DockLit());
    EXPECT_EQ(Rows(), std::vector<std::string>{
                          ("Лодка на реке|" +
                           Tones("Контрольный звук: 262\r\n  Отклонение по высоте: 0,5\r\n"
                                 "    Порог: 10\r\n      Пауза: 0\r\n"
                                 "        Удачных попыток: 0\r\n        Неудачных попыток: 1"))
                              .toStdString()});
}

// The half second of voice covers about a quarter of the way before the gap. The 3 s sung
// afterwards would be enough to reach the dock, so stopping short shows that the attempt really
// ended and did not resume.
TEST_F(BoatLessonTest, ASecondsGapWithPauseZeroEndsTheAttemptUncounted) {
    ASSERT_TRUE(OpenWith("vowel 262 Hz а -20 dB 0.5 s; silence 1 s; vowel 262 Hz а -20 dB 3 s"));
    ASSERT_NE(boat_, nullptr);
    SingOnce();
    EXPECT_GT(boat_->BoatX(), 0);
    EXPECT_LT(boat_->BoatX(), 490) << "stopped at the gap, before the dock";
    EXPECT_FALSE(boat_->DockLit());
    EXPECT_TRUE(Rows().empty()) << "nothing counted, nothing stored";
}
