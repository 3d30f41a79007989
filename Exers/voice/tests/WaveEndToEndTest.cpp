// The waveform windows in a lesson: the virtual unit speaks, the driver
// measures, the polling thread feeds the window, and Play writes exactly
// the recording to the sound output's file.
#include <QFile>
#include <QTimer>
#include <algorithm>

#include "host/HostState.h"
#include "host/SoundOutput.h"
#include "support/WaveLesson.h"
#include "voice/IntonographGameForm.h"
#include "voice/WaveGameForm.h"

namespace {

using WaveEndToEndTest = WaveLesson;

class Wave : public WaveProbe<TWaveGameForm> {
public:
    using TWaveGameForm::recordBuffer;
};

class Intonograph : public WaveProbe<TIntonographGameForm> {
public:
    using TIntonographGameForm::LiveRecording;
};

constexpr forms::TColor kGreen = 0x008000;
constexpr forms::TColor kAqua = 0xFFFF00;

// Height of the bar of value i of the live box (0 when none).
int BarHeight(const Wave* form, int i) {
    // Values start 34 pixels from the left and lie xStep apart. The cast cuts to the same whole
    // column for a given i, so the bar is looked for in a single column.
    const int x = static_cast<int>(i * form->xStep + 34);
    return WaveFixture::CountInColumn(form->ImagePrimaryTop, x, 300, 490, kGreen);
}

TEST_F(WaveEndToEndTest, AQuietThenLoudSyllableDrawsShortThenTallBarsAndPlaysBack) {
    // "ма-МА": a quiet vowel, a short gap, a loud one.
    ASSERT_TRUE(
        Open("silence 0.3 s; vowel 220 Hz а -48 dB 0.45 s; silence 0.2 s; "
             "vowel 220 Hz а -32 dB 0.45 s; silence",
             "TWaveGameForm", [] { return TGameForm::Create<Wave>(); }));
    // The cast holds because the factory given to Open creates a Wave; the two must be changed
    // together.
    auto* form = static_cast<Wave*>(Window());
    std::vector<int16_t> recorded;
    // The starting values suit the searches below: quiet is raised to its tallest bar, loud is
    // lowered from 170 to its shortest.
    int quiet = 0, loud = 170, silent = 0;
    double furthestCursor = 0;
    QTimer cursorWatch;
    cursorWatch.setInterval(20);
    // The cursor moves only during playback, so it is sampled every 20 ms and its furthest place
    // kept; a look at the end could miss it.
    QObject::connect(&cursorWatch, &QTimer::timeout,
                     [&] { furthestCursor = std::max(furthestCursor, form->cursorX); });
    // Space starts the recording, and the next step does nothing but wait for it to end. The bars
    // and samples are read only after that, when they no longer change.
    RunType(30, {{0.2, [&] { form->Press(forms::kVkSpace); }},
                 {0.1, [] {}, [&] { return !form->recording; }},
                 {0.1,
                  [&] {
                      // 0.3 s of silence is about 5 values: the quiet vowel at
                      // 6..12, the loud one at 17..23.
                      for (int i = 7; i <= 11; ++i) quiet = std::max(quiet, BarHeight(form, i));
                      for (int i = 18; i <= 22; ++i) loud = std::min(loud, BarHeight(form, i));
                      silent = BarHeight(form, 2);
                      // A copy, since the window is closed before the samples are compared with
                      // what was played.
                      recorded.assign(form->recordBuffer.Data(),
                                      form->recordBuffer.Data() + form->recordBuffer.Count());
                      // Started just before Play, so that the cursor is watched from the beginning
                      // of the playback.
                      cursorWatch.start();
                      form->Press(forms::kVkF8);
                  },
                  [&] { return !form->PlayTimer->isActive() && !vox::IsSoundPlaying(); }},
                 {0.3, [&] { form->SpeedButtonExitClick(); }}});
    cursorWatch.stop();

    EXPECT_GT(quiet, 20) << "the quiet syllable stands above the zero line";
    // Compares the tallest quiet bar with the shortest loud one, so every loud bar checked stands
    // more than 40 pixels above every quiet one.
    EXPECT_LT(quiet + 40, loud) << "the loud syllable is clearly taller";
    EXPECT_LE(silent, 1) << "silence draws no bar";

    // Two empty vectors would be equal, so the comparison below needs proof that something was
    // recorded.
    ASSERT_GT(recorded.size(), 100000u);
    const std::vector<int16_t> played = Played();
    // Compared inside EXPECT_TRUE so that a failure prints the two lengths and not the samples.
    EXPECT_TRUE(played == recorded)
        << played.size() << " samples played, " << recorded.size() << " recorded";
    EXPECT_GT(furthestCursor, 700) << "the cursor crossed the box";
    EXPECT_FALSE(vox::measuring.load());
}

TEST_F(WaveEndToEndTest, ARisingGlideDrawsARisingContourAndF11SavesIt) {
    ASSERT_TRUE(Open("silence 0.3 s; sweep 250-550 Hz -12 dB 3 s; silence", "TIntonographGameForm",
                     [] { return TGameForm::Create<Intonograph>(); }));
    auto* form = static_cast<Intonograph*>(Window());
    std::vector<int16_t> recorded;
    // The top of the contour in columns across the glide (0.5 .. 3.3 s).
    auto contourY = [&](double seconds) {
        // Turns seconds into a column at 18.3 values a second: 0.7 s is value 12.8, drawn 12.8 *
        // xStep to the right of 34.
        const int x = static_cast<int>(34 + seconds * 18.3 * form->xStep);
        // Goes down from just under the top edge and stops at the first aqua pixel. A column
        // without one gives 489, as if the contour lay at the very bottom.
        for (int y = 301; y < 489; ++y)
            if (WaveFixture::Pixel(form->ImagePrimaryTop, x, y) == kAqua) return y;
        return 489;
    };
    // All lie inside the glide, which runs from 0.3 to 3.3 s, away from its ends.
    const double moments[] = {0.7, 1.3, 1.9, 2.5, 3.0};
    std::vector<int> heights;
    RunType(31, {{0.2, [&] { form->Press(forms::kVkSpace); }},
                 {0.1, [] {}, [&] { return !form->recording; }},
                 {0.1,
                  [&] {
                      for (double s : moments) heights.push_back(contourY(s));
                      const RecordBuffer& live = form->LiveRecording();
                      // Copied before the window closes, to be compared with the files afterwards.
                      recorded.assign(live.Data(), live.Data() + live.Count());
                      form->Press(forms::kVkF11);
                  }},
                 {0.1, [&] { form->SpeedButtonExitClick(); }}});

    ASSERT_EQ(heights.size(), std::size(moments));
    // A higher pitch has a smaller y, so each height must be strictly less than the one before.
    // Two columns without a contour would both give 489 and fail here.
    for (size_t i = 1; i < heights.size(); ++i)
        EXPECT_LT(heights[i], heights[i - 1]) << moments[i] << " s";

    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Файл test.raw сохранён");
    QFile raw("test.raw");
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Two bytes a sample and no header. The sizes must agree before memcmp, which reads that many
    // bytes from both.
    ASSERT_EQ(static_cast<size_t>(bytes.size()), recorded.size() * 2);
    EXPECT_EQ(0, std::memcmp(bytes.data(), recorded.data(), bytes.size()));
    QFile wav("test.wav");
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    // Past the 44 bytes of header, the WAV file must hold the same bytes as the raw one.
    EXPECT_EQ(wav.readAll().mid(44), bytes);
}

}  // namespace
