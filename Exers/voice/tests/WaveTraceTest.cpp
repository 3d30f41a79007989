// The recording buffer, the measure traces with their ring rule, and the
// rules that place values in the live box.
#include <gtest/gtest.h>

#include <QStringList>
#include <numeric>
#include <vector>

#include "voice/MeasureTrace.h"
#include "voice/RecordBuffer.h"
#include "voice/WaveLayout.h"

namespace {

// Values count up from the first one and wrap past 32767, so in a long ramp index 59999 holds
// 59999 - 65536 = -5537.
std::vector<int16_t> Ramp(int32_t n, int16_t first = 0) {
    std::vector<int16_t> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), first);
    return v;
}

TEST(RecordBufferTest, KeepsOnlyTheFirst360000Samples) {
    RecordBuffer buffer;
    const auto chunk = Ramp(100000);
    int32_t taken = 0;
    // Append returns how many samples it took. Three full chunks and 60000 of the fourth add up to
    // 360000, and once the buffer is full it takes none.
    for (int i = 0; i < 4; ++i) taken += buffer.Append(chunk.data(), 100000);
    EXPECT_EQ(taken, RecordBuffer::kCapacity);
    EXPECT_TRUE(buffer.Full());
    EXPECT_EQ(buffer.Append(chunk.data(), 5), 0);
    // The fourth chunk contributed its first 60 000 samples only.
    EXPECT_EQ(buffer.Data()[300000], 0);
    EXPECT_EQ(buffer.Data()[359999], chunk[59999]);
}

TEST(RecordBufferTest, EmptyBatchesAndCopies) {
    RecordBuffer live, kept;
    EXPECT_EQ(live.Append(nullptr, 10), 0);
    // The temporary vector lives until the end of the full expression, so its pointer stays valid
    // during the call. A null pointer, a zero count and a negative count must all leave the buffer
    // empty.
    EXPECT_EQ(live.Append(Ramp(3).data(), 0), 0);
    EXPECT_EQ(live.Append(Ramp(3).data(), -4), 0);
    EXPECT_TRUE(live.Empty());
    live.Append(Ramp(3, 7).data(), 3);
    kept.CopyFrom(live);
    // Clearing the source after the copy shows that the kept buffer has samples of its own: 7, 8
    // and 9.
    live.Clear();
    ASSERT_EQ(kept.Count(), 3);
    EXPECT_EQ(kept.Data()[2], 9);
    // Copying an empty buffer replaces the old content instead of leaving it in place.
    kept.CopyFrom(live);
    EXPECT_TRUE(kept.Empty());
}

TEST(MeasureTraceTest, FixedTraceGrowsAndDropsPastItsCapacity) {
    MeasureTrace trace(200);
    // The length of 188 given here does not limit a trace that is no ring. It grows on to the
    // capacity of 200, and the last 50 of the 250 values are dropped without moving any stored
    // one.
    trace.Restart(wave::ValuesPerRecording(10), false);
    for (int i = 0; i < 250; ++i) trace.Append(i);
    const auto at = trace.Current();
    EXPECT_EQ(at.count, 200);
    EXPECT_FALSE(at.Wrapped());
    EXPECT_EQ(trace.At(199), 199);
    EXPECT_EQ(trace.Undrawn(at), 200);
    trace.MarkDrawn(at);
    EXPECT_EQ(trace.Undrawn(trace.Current()), 0);
}

// The ring of the unlimited display: write index and oldest mark after each
// append, on a ring of four places.
TEST(MeasureTraceTest, RingRuleWrapsAndMovesTheOldestMark) {
    struct Step {
        int count, oldest;
        bool wrapped;
    };
    // The fourth append fills the ring, so the write index returns to 0 and the oldest mark
    // becomes 1. From then on the mark stays one ahead of the index and is not folded back: at
    // index 3 it reads 4, one past the last place.
    const Step steps[] = {{1, 0, false}, {2, 0, false}, {3, 0, false}, {0, 1, true},
                          {1, 2, true},  {2, 3, true},  {3, 4, true},  {0, 1, true}};
    MeasureTrace trace(300);
    trace.Restart(4, true);
    int n = 0;
    for (const Step& s : steps) {
        trace.Append(++n);
        const auto at = trace.Current();
        SCOPED_TRACE(n);
        EXPECT_EQ(at.count, s.count);
        EXPECT_EQ(at.oldest, s.oldest);
        EXPECT_EQ(at.Wrapped(), s.wrapped);
    }
    // The value of the eighth append sits where the fourth did.
    EXPECT_EQ(trace.At(3), 8);
}

TEST(MeasureTraceTest, UndrawnValuesAreCountedAcrossTheWrap) {
    MeasureTrace trace(300);
    trace.Restart(wave::ValuesPerRecording(15), true);
    for (int i = 0; i < 279; ++i) trace.Append(i);
    trace.MarkDrawn(trace.Current());
    for (int i = 0; i < 4; ++i) trace.Append(i);  // places 279, 280, 281 and 0
    const auto at = trace.Current();
    EXPECT_TRUE(at.Wrapped());
    // The ring has 282 places. The write index is now 1 and drawing had reached 279, so the count
    // across the wrap is 1 + 282 - 279 = 4; a plain difference would be negative.
    EXPECT_EQ(trace.Undrawn(at), 4);
    trace.MarkDrawn(at);
    EXPECT_EQ(trace.Undrawn(trace.Current()), 0);
    // A restart forgets the wrap.
    trace.Restart(94, false);
    EXPECT_FALSE(trace.Current().Wrapped());
    EXPECT_EQ(trace.Drawn(), 0);
}

TEST(WaveLayoutTest, ValuesLandInsideTheLiveBox) {
    struct Case {
        const char* what;
        double y, expected;
    };
    const int t = wave::WaveThreshold(10);
    const double s = 1.28;  // 1024x768
    // The three rules share one scale: 480 is the bottom, 310 the top, and values outside are held
    // at the nearer edge. Half of a range lies 85 pixels up, at 395: 15 of 30 dB, 6000 of 12000
    // Hz, or 410 Hz, which is 190 of the 380 Hz between 220 and 600.
    const Case cases[] = {
        {"at the zero line: no bar", wave::BarTop(t, t, 1), 480},
        {"half way up", wave::BarTop(t + 15, t, 1), 395},
        {"30 dB above: full bar", wave::BarTop(t + 30, t, 1), 310},
        {"more than 30 dB above", wave::BarTop(t + 45, t, 1), 310},
        {"below the zero line", wave::BarTop(-60, t, 1), 480},
        {"full bar, scaled", wave::BarTop(t + 30, t, s), 310 * s},
        {"threshold 60 zero line", wave::BarTop(-30, wave::WaveThreshold(60), 1), 480},
        {"0 Hz", wave::FrequencyY(0, 1), 480},
        {"6000 Hz", wave::FrequencyY(6000, 1), 395},
        {"12000 Hz", wave::FrequencyY(12000, 1), 310},
        {"above 12000 Hz on the top line", wave::FrequencyY(15000, 1), 310},
        {"410 Hz in 220-600: half way", wave::PitchY(410, 220, 600, 1), 395},
        {"0 Hz pitch on the bottom line", wave::PitchY(0, 220, 600, 1), 480},
        {"upper end of the range", wave::PitchY(600, 220, 600, s), 310 * s},
        {"above the range", wave::PitchY(900, 220, 600, 1), 310},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.y, c.expected, 1e-9) << c.what;
}

TEST(WaveLayoutTest, RecordingLengthsStepsAndLabels) {
    EXPECT_EQ(wave::ValuesPerRecording(5), 94);
    EXPECT_EQ(wave::ValuesPerRecording(10), 188);
    EXPECT_EQ(wave::ValuesPerRecording(15), 282);
    // Doubling the control time halves the step, and the step grows with the screen scale: 768 /
    // 90 is about 8.53 pixels at 5 s and 768 / 180 about 4.27 at 10 s.
    EXPECT_NEAR(wave::DefaultXStep(1.0, 5), 768.0 / 90, 1e-12);
    EXPECT_NEAR(wave::DefaultXStep(1.28, 10), 1.28 * 768 / 180, 1e-12);
    QStringList five, ten;
    for (int i = 0; i < 5; ++i) {
        // The ruler has five labels at either control time, each a fifth of it further on, so the
        // third one reads 3 at 5 s and 6 at 10 s.
        five << wave::RulerLabel(i, 5);
        ten << wave::RulerLabel(i, 10);
    }
    EXPECT_EQ(five.join(' '), QStringLiteral("1 2 3 4 5"));
    EXPECT_EQ(ten.join(' '), QStringLiteral("2 4 6 8 10"));
}

TEST(WaveLayoutTest, CursorCrossesTheBoxInTheControlTime) {
    // Whole milliseconds and whole design pixels in the waveform windows.
    EXPECT_EQ(wave::WholeCursorX(0, 5, 1), 34);
    EXPECT_EQ(wave::WholeCursorX(2500, 5, 1), 34 + 367);
    EXPECT_EQ(wave::WholeCursorX(2506, 5, 1), 34 + 367);  // 367.88 truncated
    EXPECT_EQ(wave::WholeCursorX(5000, 5, 1), 768);
    // The left edge is scaled along with the path: (34 + 734) * 2 = 1536.
    EXPECT_EQ(wave::WholeCursorX(10000, 10, 2), 1536);
    // Floating point in the intonograph.
    EXPECT_NEAR(wave::SmoothCursorX(2506, 5, 1), 34 + 2506 * 734 / 5000.0, 1e-9);
    EXPECT_NEAR(wave::SmoothCursorX(5000, 5, 1.28), 768 * 1.28, 1e-9);
}

}  // namespace
