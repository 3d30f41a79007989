// The intonograph: the contour in the voice range, the two recordings that
// swap roles, the unlimited setting that scrolls, and saving.
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include "framework/VoiceLevelForm.h"
#include "platform/forms/SpeedButton.h"
#include "platform/system/Clock.h"
#include "support/WaveFixture.h"
#include "voice/IntonographGameForm.h"

namespace {

// Makes the form's buffers and recordings public, so that the tests can compare them with what is
// drawn and played.
class Intonograph : public WaveProbe<TIntonographGameForm> {
public:
    using TIntonographGameForm::activeBuffer;
    using TIntonographGameForm::pitchValues;
    using TIntonographGameForm::recordA;
    using TIntonographGameForm::recordB;
    using TIntonographGameForm::ringSize;

    // The current voice-range record as it stands.
    WaveStatData CurrentRecord() {
        // The range below is fixed, so this suits tests that keep the voice range of 220 to 600
        // Hz. The callback receives the record by reference but only copies it.
        WaveStatData copy;
        ChangeCurrentWaveStat(220, 600, [&](WaveStatData& r, bool) { copy = r; });
        return copy;
    }
};

// The colour value holds blue in its high byte and red in its low byte, so full blue and green
// give aqua.
constexpr forms::TColor kAqua = 0xFFFF00;
constexpr forms::TColor kPurple = 0x800080;

class IntonographTest : public WaveFixture {
protected:
    // At the default 800 by 600 both scales are 1, and design coordinates can be used directly as
    // pixels.
    Intonograph* MakeIntonograph(int width = 800, int height = 600) {
        return Open<Intonograph>(31, width, height);
    }
    // Pitch values one by one with a loudness value each, a tick after each.
    static void Sing(Intonograph* form, const std::vector<double>& pitch, double loudness = -20) {
        // The timer is ticked by hand after each value, so the result does not depend on real
        // time. A pitch of 0 stands for an unvoiced moment.
        for (double f : pitch) {
            Feed(form, {loudness}, {}, {f});
            form->GameTimerTimer();
        }
    }
    // Rows of column x in the live box with the colour.
    static int Live(const Intonograph* form, int x, forms::TColor colour) {
        return CountInColumn(form->ImagePrimaryTop, x, 301, 489, colour);
    }
    // Rows of column x in the kept box with the colour.
    static int Kept(const Intonograph* form, int x, forms::TColor colour) {
        return CountInColumn(form->ImagePrimaryTop, x, 51, 239, colour);
    }
};

// The top of the range is drawn on row 310 and the bottom on row 480. 410 Hz is the middle of 220
// to 600, which gives row 395.
TEST_F(IntonographTest, ASteadyVoiceInTheMiddleOfTheRangeDrawsAHalfwayLine) {
    Intonograph* form = MakeIntonograph();
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(10, 410.0));
    Sing(form, std::vector<double>(10, 0.0));  // unvoiced
    const forms::TImage* picture = form->ImagePrimaryTop;
    // Each pitch value fills two places, so the ten voiced values take places 0 to 19 and the
    // unvoiced ones 20 to 39. Places 8 and 30 lie well inside the two parts.
    const auto x = [&](int place) { return static_cast<int>(place * form->xStep + 34); };
    EXPECT_EQ(Pixel(picture, x(8), 395), kAqua) << "410 Hz in 220-600 lies half way up";
    EXPECT_EQ(Live(form, x(8), kAqua), 1);
    EXPECT_EQ(Pixel(picture, x(30), 480), kAqua) << "no pitch on the bottom line";
    EXPECT_EQ(Live(form, x(8), kPurple), 0) << "the contour-only view draws no bars";
}

TEST_F(IntonographTest, TheContourGrowsThickerWithTheScreen) {
    struct Case {
        int width, height;
        int rows;  // of one column of a steady contour
    };
    // One row at scale 1.28 and two at 1.8.
    for (const Case& c : {Case{800, 600, 1}, Case{1024, 768, 1}, Case{1920, 1080, 2}}) {
        Intonograph* form = MakeIntonograph(c.width, c.height);
        form->Press(forms::kVkSpace);
        Sing(form, std::vector<double>(10, 410.0));
        const double scaleY = form->ScaleY();
        // xStep already includes the screen's scale, but the left margin of 34 does not and must
        // be multiplied.
        const int x = static_cast<int>(5 * form->xStep + 34 * form->ScaleX());
        EXPECT_EQ(CountInColumn(form->ImagePrimaryTop, x, static_cast<int>(301 * scaleY),
                                static_cast<int>(489 * scaleY), kAqua),
                  c.rows)
            << c.width << "x" << c.height;
        // Closes this form before the next size opens its own.
        form->Close();
    }
}

TEST_F(IntonographTest, InTheContourViewTheStopComesFromThePitchAlone) {
    Intonograph* form = MakeIntonograph();
    form->Press(forms::kVkSpace);
    int fed = 0;
    // The limit of 100 ends the loop even if the recording never stops.
    while (form->recording && fed < 100) {
        Sing(form, {300});
        ++fed;
    }
    // This is why other tests feed 47 values when they need a finished 5-second recording: 47 * 2
    // = 94.
    EXPECT_EQ(fed, 47) << "each pitch value fills two places of 94";
    EXPECT_EQ(form->ampValues.Current().count, 0);
    EXPECT_TRUE(form->SpeedButtonPlay->isEnabled());
    EXPECT_TRUE(form->SpeedButtonViewMode->isEnabled());
}

TEST_F(IntonographTest, TheSecondViewDrawsBarsUnderTheContour) {
    Intonograph* form = MakeIntonograph();
    form->SpeedButtonViewModeClick();
    ASSERT_TRUE(form->viewMode);
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(6, 410.0), -59 + 30);
    const int x = static_cast<int>(2 * form->xStep + 34);
    // The contour is drawn over the bar and hides part of it, so both colours are counted. Rows
    // 310 to 480, both included, make 171.
    EXPECT_EQ(CountInColumn(form->ImagePrimaryTop, x, 310, 481, kPurple) +
                  CountInColumn(form->ImagePrimaryTop, x, 310, 481, kAqua),
              171);
    // The slot index is the control time minus one: 5 seconds use slot 4, 10 seconds slot 9. The
    // two flags tell which view was used, volumeFreqGraph for the one with bars and volumeGraph
    // for the contour alone.
    EXPECT_TRUE(form->CurrentRecord().slot[4].volumeFreqGraph);
    EXPECT_FALSE(form->CurrentRecord().slot[4].volumeGraph);
}

TEST_F(IntonographTest, SpaceStopsOnlyAnUnlimitedRecording) {
    Intonograph* form = MakeIntonograph();
    form->Press(forms::kVkSpace);
    form->Press(forms::kVkSpace);
    EXPECT_TRUE(form->recording) << "a 5-second recording runs to its end";
    // F3 is refused during a recording, so the running attempt has to be ended first.
    form->ResetAttempt();

    // The control time goes from 5 to 10 seconds and then to unlimited.
    form->Press(forms::kVkF3);
    form->Press(forms::kVkF3);
    ASSERT_EQ(form->controlTime, TIntonographGameForm::kUnlimited);
    form->Press(forms::kVkSpace);
    Sing(form, {300, 300});
    form->Press(forms::kVkSpace);
    EXPECT_FALSE(form->recording);
    EXPECT_FALSE(form->GameTimer->isActive());
    EXPECT_TRUE(form->SpeedButtonViewMode->isEnabled());
    // Play stays off here, unlike after a recording with a fixed length.
    EXPECT_FALSE(form->SpeedButtonPlay->isEnabled());
}

TEST_F(IntonographTest, UnlimitedModeScrollsWithTheNewestValueAtTheRightEnd) {
    Intonograph* form = MakeIntonograph();
    // Stepping down from the shortest time wraps round to unlimited, the same setting that two
    // steps up reach.
    form->SpeedButtonControlTimeMinusClick();  // 5 -> unlimited
    ASSERT_EQ(form->controlTime, TIntonographGameForm::kUnlimited);
    EXPECT_TRUE(form->IInfinity->isVisible());
    EXPECT_FALSE(form->SpeedButtonPlay->isVisible());
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(100, 600.0));  // 200 places at the top
    Sing(form, std::vector<double>(100, 220.0));  // then 200 at the bottom
    // Until the ring wraps nothing scrolls, and the positions worked out below would not hold.
    ASSERT_TRUE(form->pitchValues.Current().Wrapped());
    // 400 places were drawn on a ring of 282: the oldest 118 scrolled out.
    const int newest = 34 + 562;
    // The newest value has index 281 in the ring of 282, and places are two pixels apart: 2 * 281
    // = 562.
    EXPECT_EQ(Pixel(form->ImagePrimaryTop, newest, 480), kAqua);
    EXPECT_EQ(Live(form, newest + 4, kAqua), 0) << "nothing right of the newest value";
    // The step from high to low came at place 200, now at 200 - 118 = 82.
    EXPECT_EQ(Pixel(form->ImagePrimaryTop, 34 + 2 * 70, 310), kAqua);
    // Place 70 lies before the step at 82 and is still high; place 90 lies after it and is low.
    EXPECT_EQ(Pixel(form->ImagePrimaryTop, 34 + 2 * 90, 480), kAqua);
    // Ten values add 20 places, so the step moves from 82 to 62 and place 70 changes to the low
    // part.
    Sing(form, std::vector<double>(10, 220.0));
    EXPECT_EQ(Pixel(form->ImagePrimaryTop, 34 + 2 * 70, 310), 0u) << "the high part moved on";
    EXPECT_TRUE(form->recording) << "unlimited recordings run until Space";
}

// A swap exchanges the pictures and changes which recording belongs to the live box. The samples
// stay in recordA and recordB, and activeBuffer tells which of them is live: 1 for A, 2 for B.
TEST_F(IntonographTest, SwappingTwiceRestoresBoxesAndRecordings) {
    Intonograph* form = MakeIntonograph();
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(47, 600.0));
    ASSERT_FALSE(form->recording);
    const int x = 60;
    ASSERT_GT(Live(form, x, kAqua), 0);
    const int32_t recorded = form->recordA.Count();
    ASSERT_GT(recorded, 0);

    form->Ctrl('A');
    EXPECT_EQ(form->activeBuffer, 2);
    EXPECT_EQ(Live(form, x, kAqua), 0);
    EXPECT_GT(Kept(form, x, kAqua), 0);
    form->Press(forms::kVkF8);  // the live box's recording is now B, empty
    EXPECT_TRUE(played.empty());

    form->Ctrl('A');
    EXPECT_EQ(form->activeBuffer, 1);
    EXPECT_GT(Live(form, x, kAqua), 0);
    EXPECT_EQ(Kept(form, x, kAqua), 0);
    form->Press(forms::kVkF8);
    ASSERT_EQ(played.size(), 1u);
    // Playing after the second swap gives as many samples as A held before the first, so A is the
    // live recording again.
    EXPECT_EQ(static_cast<int32_t>(played[0].size()), recorded);
}

// The copy takes the recording along with the picture. The swap afterwards shows that either box
// can stand in the other's place.
TEST_F(IntonographTest, CopyThenSwapGivesTwoBoxesWithTheSameRecording) {
    Intonograph* form = MakeIntonograph();
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(47, 500.0));
    form->Ctrl('C');
    form->Ctrl('A');
    EXPECT_GT(Live(form, 60, kAqua), 0);
    EXPECT_GT(Kept(form, 60, kAqua), 0);
    // The counts must match before the samples are compared, because std::equal reads as many
    // values from B as A holds.
    ASSERT_EQ(form->recordA.Count(), form->recordB.Count());
    EXPECT_TRUE(std::equal(form->recordA.Data(), form->recordA.Data() + form->recordA.Count(),
                           form->recordB.Data()));
}

// Cutting moves the picture to the kept box but empties both recordings, so the kept picture has
// no sound behind it.
TEST_F(IntonographTest, CutLeavesTheKeptPictureAndNoRecording) {
    Intonograph* form = MakeIntonograph();
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(47, 500.0));
    form->Ctrl('X');
    EXPECT_GT(Kept(form, 60, kAqua), 0);
    EXPECT_EQ(Live(form, 60, kAqua), 0);
    EXPECT_EQ(form->recordA.Count(), 0);
    EXPECT_EQ(form->recordB.Count(), 0);
}

TEST_F(IntonographTest, EditKeysAreRefusedWhileRecording) {
    Intonograph* form = MakeIntonograph();
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(5, 500.0));
    for (char letter : {'A', 'C', 'X'}) form->Ctrl(letter);
    form->Press(forms::kVkReturn);
    form->Press(forms::kVkF3);
    // An unchanged activeBuffer rules out a swap, the contour still in the live box rules out a
    // cut, and the control time of 5 shows that F3 did nothing.
    EXPECT_EQ(form->activeBuffer, 1);
    EXPECT_GT(Live(form, 40, kAqua), 0);
    EXPECT_EQ(form->controlTime, 5);
    EXPECT_TRUE(form->recording);
}

TEST_F(IntonographTest, F11SavesBufferAWhicheverBoxItBelongsTo) {
    Intonograph* form = MakeIntonograph();
    form->Press(forms::kVkF11);  // nothing recorded yet
    EXPECT_TRUE(messages.Messages().empty());
    // The path is relative, so this needs a working directory without a test.raw from an earlier
    // run.
    EXPECT_FALSE(QFile::exists("test.raw"));

    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(47, 500.0));
    const int32_t recorded = form->recordA.Count();
    // After the swap B is the live recording, so saving the live one would write the wrong
    // samples.
    form->Ctrl('A');  // A now belongs to the kept box
    form->Press(forms::kVkF11);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Файл test.raw сохранён");
    QFile raw("test.raw");
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The raw file has no header, just two bytes for each sample.
    ASSERT_EQ(bytes.size(), recorded * 2);
    for (int32_t i = 0; i < recorded; ++i) {
        // The low byte comes first. Both bytes are made unsigned before they are joined, since a
        // negative char would fill the upper bits with ones. For example, FE FF becomes 0xFFFE,
        // which is -2 as a 16-bit sample.
        const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                                 static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
        ASSERT_EQ(sample, form->recordA.Data()[i]) << i;
    }
    EXPECT_TRUE(QFile::exists("test.wav"));
}

TEST_F(IntonographTest, RecordsOfTheVoiceRangeCollectTheControlTimesUsed) {
    Intonograph* form = MakeIntonograph();
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(47, 500.0));
    form->Press(forms::kVkF3);        // 10 s
    // This reset also lets go of the current record, so the next recording opens a second one
    // although the voice range is the same.
    form->SpeedButtonMicPlusClick();  // threshold 20; resets the attempt
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(10, 500.0));
    EXPECT_EQ(form->WaveStatCount(), 2) << "the threshold button's reset forgot the record";
    const WaveStatData record = form->CurrentRecord();
    EXPECT_TRUE(record.slot[9].used);
    // Index 1 belongs to threshold 20.
    EXPECT_TRUE(record.slot[9].thresholdUsed[1]);
    EXPECT_TRUE(record.slot[9].volumeGraph);
}

TEST_F(IntonographTest, ASecondControlTimeAddsASlotToTheSameRecord) {
    Intonograph* form = MakeIntonograph();
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(47, 500.0));
    form->Press(forms::kVkF3);
    // Starting is enough to mark the slot for 10 seconds as used; no pitch is fed in this second
    // recording. Range and threshold are unchanged, so it joins the first record.
    form->Press(forms::kVkSpace);
    EXPECT_EQ(form->WaveStatCount(), 1);
    const WaveStatData record = form->CurrentRecord();
    EXPECT_TRUE(record.slot[4].used);
    EXPECT_TRUE(record.slot[9].used);
    EXPECT_EQ(record.rangeLow, 220);
    EXPECT_EQ(record.rangeHigh, 600);
}

TEST_F(IntonographTest, ANewVoiceRangeStartsANewRecordAndRescalesTheContour) {
    auto dialog = std::make_unique<TVoiceLevelForm>();
    Intonograph* form = MakeIntonograph();
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(47, 410.0));
    // The lambda runs only once an event loop is turning, so it is queued before F12 opens the
    // dialog. There it enters the new limits and confirms them.
    QTimer::singleShot(0, dialog.get(), [&] {
        dialog->Edit1->setText(QStringLiteral("300"));
        dialog->Edit2->setText(QStringLiteral("700"));
        dialog->BitBtn1Click();
    });
    form->Press(forms::kVkF12);
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(10, 500.0));
    EXPECT_EQ(form->WaveStatCount(), 2);
    // 500 Hz lies half way up in 300-700.
    EXPECT_EQ(Pixel(form->ImagePrimaryTop, static_cast<int>(8 * form->xStep + 34), 395), kAqua);
}

TEST_F(IntonographTest, TheUnlimitedSettingHidesPlayAndClosesTheGap) {
    Intonograph* form = MakeIntonograph();
    const int exitBefore = form->SpeedButtonExit->x();
    const int width = form->SpeedButtonPlay->width();
    form->SpeedButtonControlTimeMinusClick();
    EXPECT_FALSE(form->SpeedButtonPlay->isVisible());
    // The exit button moves left by the width of the hidden play button and returns when play is
    // shown again.
    EXPECT_EQ(form->SpeedButtonExit->x(), exitBefore - width);
    form->SpeedButtonControlTimePlusClick();  // back to 5
    EXPECT_TRUE(form->SpeedButtonPlay->isVisible());
    EXPECT_FALSE(form->IInfinity->isVisible());
    EXPECT_EQ(form->SpeedButtonExit->x(), exitBefore);
}

TEST_F(IntonographTest, PlaybackCursorRunsInFloatingPoint) {
    Intonograph* form = MakeIntonograph(1024, 768);
    form->Press(forms::kVkSpace);
    Sing(form, std::vector<double>(47, 500.0));
    form->Press(forms::kVkF8);
    ASSERT_TRUE(form->PlayTimer->isActive());
    // The cursor follows the time on the clock and not the number of ticks, so the clock must move
    // before the timer is called.
    platform::AdvanceTestClock(1001);
    form->PlayTimerTimer();
    // The full width of 734 design pixels takes 5000 ms. 1001 ms give about 188.09 pixels plus the
    // margin of 43.52, together 231.61. Rounding to whole pixels would fail here.
    EXPECT_DOUBLE_EQ(form->cursorX, 1001 * 734 * 1.28 / 5000 + 34 * 1.28);
    form->Press(forms::kVkF8);  // already playing
    EXPECT_EQ(played.size(), 1u);
}

}  // namespace
