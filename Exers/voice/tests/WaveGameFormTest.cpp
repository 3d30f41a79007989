// The two waveform windows: recording length, the bars and the curve, the
// boxes, playback and the control time.
#include <QLabel>
#include <QTimer>
#include <numeric>
#include <tuple>

#include "platform/system/Clock.h"
#include "support/WaveFixture.h"
#include "voice/IntonographGameForm.h"
#include "voice/Wave2GameForm.h"
#include "voice/WaveGameForm.h"

namespace {

using Wave = WaveProbe<TWaveGameForm>;
using Wave2 = WaveProbe<TWave2GameForm>;

// Green stands for the loudness bars in the pixel counts below, white for the cursor, the
// frequency curve and the box frame. The green value has only its middle byte set, so it reads the
// same in red-first or blue-first byte order.
constexpr forms::TColor kGreen = 0x008000;
constexpr forms::TColor kBlack = forms::kClBlack;
constexpr forms::TColor kWhite = forms::kClWhite;

class WaveGameFormTest : public WaveFixture {
protected:
    // Both helpers give no screen size, and the pixel positions expected below hold for 800x600,
    // where the scale is 1.
    Wave* MakeWave() { return Open<Wave>(30); }
    Wave2* MakeWave2() { return Open<Wave2>(22); }
    // Values one by one, a timer tick after each, as the recording runs.
    template <class F>
    static void Speak(F* form, const std::vector<double>& loudness,
                      const std::vector<double>& frequency = {}) {
        // The longer list sets the number of ticks. The shorter one then hands over empty batches,
        // so a window can be fed one measure alone.
        for (size_t i = 0; i < std::max(loudness.size(), frequency.size()); ++i) {
            Feed(form,
                 i < loudness.size() ? std::vector<double>{loudness[i]} : std::vector<double>{},
                 i < frequency.size() ? std::vector<double>{frequency[i]} : std::vector<double>{});
            form->GameTimerTimer();
        }
    }
};

TEST_F(WaveGameFormTest, RecordingStopsAfterTheValuesOfTheControlTime) {
    struct Case {
        const char* what;
        bool wave2;
        bool tenSeconds;
        int loudness, frequency;
        int stopsAt;  // values fed when the recording stopped
    };
    // A recording ends by the number of values taken, not by the clock: 94 at 5 s and 188 at 10 s.
    // In the last case no loudness arrives, so only the frequency count can end it.
    const Case cases[] = {
        {"Wave at 5 s", false, false, 200, 0, 94},
        {"Wave at 10 s", false, true, 200, 0, 188},
        {"Wave2 at 5 s", true, false, 200, 200, 94},
        {"Wave2 at 10 s", true, true, 200, 200, 188},
        {"Wave2 stops on frequency values alone", true, false, 0, 200, 94},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An ASSERT that fails inside this lambda leaves the lambda only, so the remaining cases
        // still run.
        const auto check = [&c](auto* form) {
            // The control time has to be set before the space key, because a running recording
            // refuses to change it.
            if (c.tenSeconds) form->SpeedButtonControlTimePlusClick();
            form->Press(forms::kVkSpace);
            ASSERT_TRUE(form->recording);
            int fed = 0;
            // The bound of 300 lies above the longest expected length, 188, so a window that never
            // stops fails the count check instead of hanging the test.
            while (form->recording && fed < 300) {
                Feed(form, fed < c.loudness ? std::vector<double>{-20} : std::vector<double>{},
                     fed < c.frequency ? std::vector<double>{1000} : std::vector<double>{});
                ++fed;
                form->GameTimerTimer();
            }
            EXPECT_EQ(fed, c.stopsAt);
            EXPECT_FALSE(form->GameTimer->isActive());
            // Batches after the stop are not taken.
            Feed(form, {-20}, {1000});
            form->GameTimerTimer();
            // With frequency alone no loudness was stored, so there is no loudness count to
            // compare.
            if (c.loudness > 0) {
                EXPECT_EQ(form->ampValues.Current().count, c.stopsAt);
            }
        };
        // Each window through a probe of its own class.
        c.wave2 ? check(MakeWave2()) : check(MakeWave());
    }
}

TEST_F(WaveGameFormTest, ARecordingKeepsTheFirst360000SamplesAndPlaysThem) {
    Wave* form = MakeWave();
    form->Press(forms::kVkSpace);
    std::vector<int16_t> samples(100000);
    for (int chunk = 0; chunk < 4; ++chunk) {
        // Each chunk starts at its own value (0, 1000, 2000, 3000), which shows in the played
        // sound which chunk a sample came from.
        std::iota(samples.begin(), samples.end(), static_cast<int16_t>(chunk * 1000));
        form->AddADCData(samples.data(), static_cast<int32_t>(samples.size()));
        form->GameTimerTimer();
    }
    // Raw samples do not end a recording, however many arrive; the 94 loudness values do. The
    // buffer is already full by then, so the length stays at 360000.
    Speak(form, std::vector<double>(94, -30.0));
    ASSERT_FALSE(form->recording);
    form->SpeedButtonPlayClick();
    ASSERT_EQ(played.size(), 1u);
    ASSERT_EQ(played[0].size(), 360000u);
    EXPECT_EQ(played[0][0], 0);
    // Index 300000 is the first sample of the fourth chunk, which starts at 3000. Of that chunk
    // 60000 samples fit, so the last one kept is its sample 59999.
    EXPECT_EQ(played[0][300000], 3000);
    // The ramp runs past the 16-bit range and wraps: 3000 + 59999 = 62999, which is stored as
    // 62999 - 65536 = -2537. The cast makes the expected value wrap in the same way.
    EXPECT_EQ(played[0][359999], static_cast<int16_t>(3000 + 59999));
    EXPECT_TRUE(form->PlayTimer->isActive());
}

TEST_F(WaveGameFormTest, PlayIsRefusedWhileRecordingAndWithNothingRecorded) {
    Wave* form = MakeWave();
    form->SpeedButtonPlayClick();  // nothing recorded
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(form->PlayTimer->isActive());

    form->Press(forms::kVkSpace);
    Speak(form, {-20, -20});
    form->Press(forms::kVkF8);  // still recording
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(form->PlayTimer->isActive());

    // With the two values above this makes 94, the full length at 5 s, so the recording ends here
    // and the next refusal has another cause.
    Speak(form, std::vector<double>(92, -20.0));
    ASSERT_FALSE(form->recording);
    form->Ctrl('X');  // the recording goes with the live picture
    form->Press(forms::kVkF8);
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(form->PlayTimer->isActive());
}

TEST_F(WaveGameFormTest, PlaybackPlaysTheRecordingAndTheCursorCrossesTheBox) {
    Wave* form = MakeWave();
    form->Press(forms::kVkSpace);
    Speak(form, std::vector<double>(94, -25.0));
    ASSERT_FALSE(form->recording);
    form->Press(forms::kVkF8);
    ASSERT_EQ(played.size(), 1u);
    ASSERT_EQ(played[0].size(), 94u * 1280u);
    // The fed samples form a ramp that starts again at 30000, so a lost, doubled or reordered
    // batch would show at the first wrong index.
    for (size_t k = 0; k < played[0].size(); ++k) ASSERT_EQ(played[0][k], k % 30000) << k;

    // Half of the 5 s control time: 2500 * 734 / 5000 = 367 pixels from the left edge at 34, which
    // is column 401. The cursor fills the box height, rows 310 to 480, hence 171 white pixels.
    platform::AdvanceTestClock(2500);
    form->PlayTimerTimer();
    EXPECT_EQ(form->cursorX, 34 + 367);
    EXPECT_EQ(CountInColumn(form->ImagePrimaryTop, 401, 310, 481, kWhite), 171);
    // At 2600 ms the cursor has moved on to 34 + 381 = 415, so column 401 must hold no white.
    platform::AdvanceTestClock(100);
    form->PlayTimerTimer();
    // The old cursor is wiped off, the bars under it come back.
    EXPECT_EQ(CountInColumn(form->ImagePrimaryTop, 401, 310, 481, kWhite), 0);
    // The three steps add up to 5000 ms, the whole control time, at which the play timer stops
    // itself.
    platform::AdvanceTestClock(2400);
    form->PlayTimerTimer();
    EXPECT_FALSE(form->PlayTimer->isActive());
}

TEST_F(WaveGameFormTest, BarsStandOnTheZeroLineOfTheThreshold) {
    Wave* form = MakeWave();
    form->Press(forms::kVkSpace);
    const double zero = -59;  // threshold 10
    // Bar height grows with the distance above the zero line and is full at 30 dB. Full height is
    // 170 pixels, so 15 dB gives 85 and a top at row 395; with the bottom row 480 counted, the
    // bars cover 171 and 86 rows.
    Speak(form, {zero, zero + 30, zero + 15, zero - 10});
    const forms::TImage* picture = form->ImagePrimaryTop;
    // The value with index i stands i steps right of the box edge at 34, cut to a whole pixel as a
    // column number has to be.
    const auto column = [&](int i) { return static_cast<int>(i * form->xStep + 34); };
    EXPECT_EQ(CountInColumn(picture, column(0), 300, 480, kGreen), 0) << "at the zero line";
    EXPECT_EQ(CountInColumn(picture, column(1), 310, 481, kGreen), 171) << "30 dB above";
    EXPECT_EQ(CountInColumn(picture, column(1), 300, 310, kGreen), 0);
    EXPECT_EQ(CountInColumn(picture, column(2), 300, 481, kGreen), 86) << "15 dB above";
    EXPECT_EQ(CountInColumn(picture, column(3), 300, 480, kGreen), 0) << "below the zero line";
    EXPECT_TRUE(form->thresholdUsed[0]);
    EXPECT_TRUE(form->attemptStat[0][4].used);
}

TEST_F(WaveGameFormTest, FrequencyCurveRunsFromTheBottomToTheTopLine) {
    Wave2* form = MakeWave2();
    form->Press(forms::kVkSpace);
    // The last two values are both above the 12000 Hz limit and are held at row 310. The curve
    // between them is therefore level, and its middle can be checked on the same row.
    Speak(form, {-60, -60, -60, -60}, {0, 0, 15000, 15000});
    const forms::TImage* picture = form->ImagePrimaryTop;
    const int x2 = static_cast<int>(2 * form->xStep + 34);
    const int x3 = static_cast<int>(3 * form->xStep + 34);
    EXPECT_EQ(Pixel(picture, x3, 310), kWhite) << "above 12000 Hz on the top line";
    EXPECT_EQ(Pixel(picture, (x2 + x3) / 2, 310), kWhite);
    EXPECT_EQ(Pixel(picture, 36, 480), kWhite) << "0 Hz on the bottom line";
}

TEST_F(WaveGameFormTest, TheBoxesKeepCopyAndClear) {
    Wave* form = MakeWave();
    form->Press(forms::kVkSpace);
    Speak(form, std::vector<double>(94, -29.0));
    const forms::TImage* picture = form->ImagePrimaryTop;
    const int x = 60;
    // The picture must hold bars at this column first; otherwise the later checks for zero green
    // pixels would pass on an empty box.
    ASSERT_GT(CountInColumn(picture, x, 300, 490, kGreen), 0);
    form->Ctrl('C');
    // The upper box lies 250 pixels above the live one, so rows 50 to 240 match rows 300 to 490
    // and an exact copy has equal counts.
    EXPECT_EQ(CountInColumn(picture, x, 50, 240, kGreen),
              CountInColumn(picture, x, 300, 490, kGreen));
    // Return empties the live box alone and Delete the kept one alone, so each key is checked
    // against both the box it clears and the one it must spare.
    form->Press(forms::kVkReturn);
    EXPECT_EQ(CountInColumn(picture, x, 300, 490, kGreen), 0);
    EXPECT_GT(CountInColumn(picture, x, 50, 240, kGreen), 0) << "the kept trace survives";
    form->Press(forms::kVkDelete);
    EXPECT_EQ(CountInColumn(picture, x, 50, 240, kGreen), 0);
    EXPECT_EQ(Pixel(picture, 30, 100), kWhite) << "the frame is drawn again";
}

TEST_F(WaveGameFormTest, ChangingTheControlTimeEmptiesBothBoxesAndRelabels) {
    struct Case {
        const char* what;
        bool wave2;
        bool plus;
        double step;  // xStep afterwards at 800x600
    };
    // The control time starts at 5 s and either button leads to 10, minus by wrapping round. The
    // box-filling step is 768 / 180, about 4.27; plus in the Wave window cuts it to 4, while minus
    // there and plus in Wave2 keep the fraction.
    const Case cases[] = {
        {"Wave plus: whole pixels", false, true, 4},
        {"Wave minus: the box-filling step", false, false, 768.0 / 180},
        {"Wave2 plus: the box-filling step", true, true, 768.0 / 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto check = [&c](auto* form) {
            form->Press(forms::kVkSpace);
            Speak(form, std::vector<double>(94, -29.0));
            form->Ctrl('C');
            // QImage::copy makes a separate image, so the later redraw cannot alter this one. The
            // strip holds the ruler, whose labels go from 1 2 3 4 5 to 2 4 6 8 10.
            const QImage rulerBefore =
                form->ImagePrimaryTop->Picture().Image().copy(25, 495, 750, 20);
            if (c.plus) {
                form->Press(forms::kVkF3);
            } else {
                form->SpeedButtonControlTimeMinusClick();
            }
            EXPECT_EQ(form->controlTime, 10);
            EXPECT_EQ(form->LabelControlTime->text(), QStringLiteral("10"));
            EXPECT_DOUBLE_EQ(form->xStep, c.step);
            const forms::TImage* picture = form->ImagePrimaryTop;
            EXPECT_EQ(CountInColumn(picture, 60, 50, 240, kGreen), 0);
            EXPECT_EQ(CountInColumn(picture, 60, 300, 490, kGreen), 0);
            EXPECT_NE(picture->Picture().Image().copy(25, 495, 750, 20), rulerBefore);
            form->Press(forms::kVkF8);  // the recording went with the change
            EXPECT_TRUE(played.empty());
        };
        c.wave2 ? check(MakeWave2()) : check(MakeWave());
    }
}

// The key row's place overlaps the upper box; the keys must leave its frame
// in sight at every screen size.
TEST_F(WaveGameFormTest, OnScreenKeysStayAboveTheUpperBox) {
    const QSize screens[] = {{800, 600}, {1024, 768}, {1920, 1080}};
    for (const QSize& screen : screens) {
        auto* wave = Open<Wave>(30, screen.width(), screen.height());
        auto* wave2 = Open<Wave2>(22, screen.width(), screen.height());
        auto* tonograph =
            Open<WaveProbe<TIntonographGameForm>>(31, screen.width(), screen.height());
        // The keys are reached through the common base class, but each window has its own layout,
        // so the box top is read here while the exact type is still known.
        const std::tuple<const char*, TGameForm*, int> windows[] = {
            {"wave", wave, wave->layout.upperBox.Top},
            {"wave2", wave2, wave2->layout.upperBox.Top},
            {"intonograph", tonograph, tonograph->layout.upperBox.Top},
        };
        for (const auto& [name, form, boxTop] : windows) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(screen.width()));
            for (const forms::TImage* key : {form->IVkSpace, form->IVkCtrlC, form->IVkCtrlX,
                                             form->IVkEnter, form->IVkDelete}) {
                // QRect::bottom() is the last row inside the key, so a key may end directly on the
                // row above the box but not touch it.
                EXPECT_LT(key->geometry().bottom(), boxTop);
                EXPECT_GE(key->y(), 0);
            }
        }
    }
}

TEST_F(WaveGameFormTest, ControlTimeDoesNotChangeWhileRecording) {
    Wave* form = MakeWave();
    form->Press(forms::kVkSpace);
    form->Press(forms::kVkF3);
    form->SpeedButtonControlTimeMinusClick();
    EXPECT_EQ(form->controlTime, 5);
    EXPECT_TRUE(form->recording);
}

TEST_F(WaveGameFormTest, ANewRecordingStopsThePlaybackFirst) {
    Wave* form = MakeWave();
    form->Press(forms::kVkSpace);
    Speak(form, std::vector<double>(94, -25.0));
    form->Press(forms::kVkF8);
    ASSERT_TRUE(form->PlayTimer->isActive());
    // Earlier steps may have stopped the sound as well, so only the rise from this point counts.
    const int before = stops;
    form->Press(forms::kVkSpace);
    EXPECT_GT(stops, before);
    EXPECT_FALSE(form->PlayTimer->isActive());
}

TEST_F(WaveGameFormTest, WithoutASoundCardPlayStartsNoCursor) {
    Wave* form = MakeWave();
    form->Press(forms::kVkSpace);
    Speak(form, std::vector<double>(94, -25.0));
    // The refusal is switched on only after a full recording, so an empty buffer cannot be the
    // reason that the cursor stays still.
    refuse = true;
    form->Press(forms::kVkF8);
    EXPECT_FALSE(form->PlayTimer->isActive());
}

}  // namespace
