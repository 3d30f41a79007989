// The statistics texts, byte for byte, from filled counters.
#include <gtest/gtest.h>

#include <QLocale>

#include "framework/StatisticsText.h"

namespace {

using vox::StatisticsText;

// The counters hold durations as fractions of a day, so a second is 1/86400 and 62.5 * kSecond is
// one minute and 2.5 seconds.
constexpr double kSecond = 1.0 / 86400.0;

// Fractions are expected with the system's own decimal separator, so the tests hold under a locale
// with a comma as well as one with a point.
QString Sep() { return QString(QLocale::system().decimalPoint()); }

// Sets the two bounds and leaves the slots as constructed. The pointer is handed to the caller,
// and a WaveStatList takes it over on push_back.
std::unique_ptr<WaveStatData> Range(int low, int high) {
    auto record = std::make_unique<WaveStatData>();
    record->rangeLow = low;
    record->rangeHigh = high;
    return record;
}

// Index i in a pause array stands for a pause of 2 * i, so flags 0, 3 and 10 print as 0, 6 and 20.
// The line break, indent and heading belong to a non-empty list; an empty one is a bare "0".
TEST(StatisticsTextTest, PauseListsSayZeroWhenNoneIsSet) {
    ExerStatFields stat;
    EXPECT_EQ(vox::FormatPauses(stat, 0), "0");
    EXPECT_EQ(vox::FormatPausesAt(stat, 0, 0), "0");
    stat.pauseUsed[2][0] = stat.pauseUsed[2][3] = stat.pauseUsed[2][10] = true;
    EXPECT_EQ(vox::FormatPauses(stat, 2), "\r\nПаузы: 0, 6, 20");
    stat.attemptStat[1][4].pauseUsed[1] = true;
    EXPECT_EQ(vox::FormatPausesAt(stat, 1, 4), "\r\n    Паузы: 2");
}

// One decimal is kept, by rounding: 0.04 becomes 0.0 and 3.96 becomes 4.0. An hour, two minutes
// and three seconds stay 3723 seconds.
TEST(StatisticsTextTest, ExhaleTimeIsTheWholeDurationInSeconds) {
    struct Case {
        double days;
        QString text;
    } cases[] = {
        {62.5 * kSecond, "62" + Sep() + "5"},  // minutes are kept, not dropped
        {2.5 * kSecond, "2" + Sep() + "5"},   {0.04 * kSecond, "0" + Sep() + "0"},
        {3.96 * kSecond, "4" + Sep() + "0"},  {3723.0 * kSecond, "3723" + Sep() + "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(vox::ExhaleTimeText(c.days), c.text) << c.days;
}

// A minute counts once a whole second of it has passed: 120.4 s is still 2 minutes, 121 s is
// already 3. Half a second alone gives 0.
TEST(StatisticsTextTest, DurationCountsAStartedMinute) {
    struct Case {
        double seconds;
        QString text;
    } cases[] = {
        {0, "0"},   {0.5, "0"},   {1, "1"},   {59, "1"},    {60, "1"},
        {120, "2"}, {120.4, "2"}, {121, "3"}, {3600, "60"}, {3601, "61"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vox::DurationMinutesText(c.seconds * kSecond), c.text) << c.seconds;
}

TEST(StatisticsTextTest, KindsThatNeedSomethingCountedWriteNothingWithoutIt) {
    ExerStatFields stat;
    stat.thresholdUsed[0] = true;
    stat.goodCount[0] = 1;
    stat.attemptStat[0][0].used = true;
    // A used threshold with a success and a used cell is in place, yet these kinds give no text,
    // because statStarted is still false.
    for (int kind : {1, 2, 4, 6}) EXPECT_FALSE(StatisticsText(kind, stat, {})) << kind;
    // Kinds 7 and 8 count the used cells instead.
    EXPECT_TRUE(StatisticsText(7, stat, {}));
    EXPECT_TRUE(StatisticsText(8, stat, {}));
    // These numbers have no text at all: even with statStarted set the result stays empty, so a
    // caller must check it before dereferencing.
    for (int kind : {0, 3, 10, 11, -1}) {
        stat.statStarted = true;
        EXPECT_FALSE(StatisticsText(kind, stat, {})) << kind;
    }
}

// Threshold index t prints as (t + 1) * 10. A block needs both the used flag and at least one
// attempt, good or bad, so of the four thresholds filled here two are printed.
TEST(StatisticsTextTest, ExhaleAttemptBlocks) {
    ExerStatFields stat;
    stat.statStarted = true;
    // Threshold 10: used but without attempts, so left out.
    stat.thresholdUsed[0] = true;
    // Threshold 20: one success, no exhalation measured, no pause flagged.
    stat.thresholdUsed[1] = true;
    stat.goodCount[1] = 1;
    // Threshold 40: an exhalation of 1 min 2.5 s and two pauses.
    stat.thresholdUsed[3] = true;
    stat.badCount[3] = 2;
    stat.maxExhale[3] = 62.5 * kSecond;
    stat.pauseUsed[3][0] = stat.pauseUsed[3][2] = true;
    // Threshold 50: attempts counted but never marked used.
    stat.goodCount[4] = 3;

    // The first block starts without a line break, later ones with one. An unmeasured exhalation
    // prints as "Нет", while a missing pause list drops its whole line.
    EXPECT_EQ(*StatisticsText(1, stat, {}),
              "Порог: 20\r\nМаксимальный выдох (секунды): Нет"
              "\r\nУдачных попыток: 1\r\nНеудачных попыток: 0"
              "\r\nПорог: 40\r\nМаксимальный выдох (секунды): 62" +
                  Sep() +
                  "5"
                  "\r\nПаузы: 0, 4\r\nУдачных попыток: 0\r\nНеудачных попыток: 2");
}

TEST(StatisticsTextTest, ThresholdKinds) {
    ExerStatFields stat;
    stat.statStarted = true;
    stat.thresholdUsed[0] = stat.thresholdUsed[5] = true;
    stat.goodCount[0] = 4;
    stat.goodCount[2] = 9;  // not used: not printed
    stat.pauseUsed[0][0] = true;

    // Unlike kind 1, kind 2 prints a used threshold with no attempts, as 60 shows with its 0, and
    // begins with a line break. Kind 4 keeps the heading of 60 but leaves out its empty pause
    // line.
    EXPECT_EQ(*StatisticsText(2, stat, {}),
              "\r\nПорог: 10\r\nУдачных попыток: 4\r\nПорог: 60\r\nУдачных попыток: 0");
    EXPECT_EQ(*StatisticsText(4, stat, {}), "\r\nПорог: 10\r\nПаузы: 0\r\nПорог: 60");
    EXPECT_EQ(*StatisticsText(6, stat, {}), "Пороги чувствительности: 10, 60");
}

// Cell index c is the control time c + 1, so cells 4 and 9 print as 5 and 10. Threshold 30 has no
// used cell but keeps its heading and an empty list, since another used threshold has cells to
// show.
TEST(StatisticsTextTest, ControlTimesPerThreshold) {
    ExerStatFields stat;
    stat.thresholdUsed[1] = stat.thresholdUsed[2] = true;
    stat.attemptStat[1][4].used = stat.attemptStat[1][9].used = true;
    stat.attemptStat[3][0].used = true;  // threshold 40 not used: not printed
    EXPECT_EQ(*StatisticsText(7, stat, {}),
              "Порог: 20\r\n  Контрольное время: 5, 10\r\nПорог: 30\r\n  Контрольное время: ");
}

// Cells 5 and 59 become control times 6 and 60. A used cell is printed even with zero attempts,
// and only its pause line depends on a flag being set.
TEST(StatisticsTextTest, TimedAttemptsPerControlTime) {
    ExerStatFields stat;
    stat.thresholdUsed[0] = true;
    AttemptCell& six = stat.attemptStat[0][5];
    six.used = true;
    six.good = 2;
    six.bad = 1;
    six.pauseUsed[1] = true;
    AttemptCell& sixty = stat.attemptStat[0][59];
    sixty.used = true;
    EXPECT_EQ(*StatisticsText(8, stat, {}),
              "Порог: 10"
              "\r\n  Заданный макс. выдох (сек.): 6\r\n    Паузы: 2"
              "\r\n    Удачных попыток: 2\r\n    Неудачных попыток: 1"
              "\r\n  Заданный макс. выдох (сек.): 60"
              "\r\n    Удачных попыток: 0\r\n    Неудачных попыток: 0");

    // A used threshold alone is not enough: with no used cell anywhere, both kinds give no text
    // rather than an empty heading.
    ExerStatFields unusedCells;
    unusedCells.thresholdUsed[0] = true;
    EXPECT_FALSE(StatisticsText(8, unusedCells, {}));
    EXPECT_FALSE(StatisticsText(7, unusedCells, {}));
}

TEST(StatisticsTextTest, VoiceRanges) {
    ExerStatFields stat;
    EXPECT_FALSE(StatisticsText(5, stat, {}));
    EXPECT_FALSE(StatisticsText(9, stat, {}));

    // Kind 5 takes its thresholds from slot 0, where flags 0 and 2 print as 10 and 30. Ranges keep
    // the order in which they were added.
    WaveStatList waveStat;
    waveStat.push_back(Range(220, 600));
    waveStat[0]->slot[0].used = true;
    waveStat[0]->slot[0].thresholdUsed[0] = waveStat[0]->slot[0].thresholdUsed[2] = true;
    waveStat.push_back(Range(131, 330));  // slot 0 unused: no thresholds line
    EXPECT_EQ(*StatisticsText(5, stat, waveStat),
              "Диапазон голоса: 220 - 600\r\n    Пороги: 10, 30\r\nДиапазон голоса: 131 - 330");
}

// Slot s is the control time s + 1, so 4 and 13 print as 5 and 14, but slot 14 is the unlimited
// one and prints words, not 15.
TEST(StatisticsTextTest, VoiceRangeGraphs) {
    WaveStatList waveStat;
    waveStat.push_back(Range(220, 600));
    WaveStatSlot& five = waveStat[0]->slot[4];
    five.used = five.volumeGraph = true;
    five.thresholdUsed[1] = true;
    WaveStatSlot& fourteen = waveStat[0]->slot[13];
    fourteen.used = fourteen.volumeFreqGraph = true;
    WaveStatSlot& unlimited = waveStat[0]->slot[14];
    unlimited.used = unlimited.volumeGraph = unlimited.volumeFreqGraph = true;
    waveStat.push_back(Range(100, 200));

    // Every used slot gets a thresholds line, even an empty one, and a line for each graph flag.
    // The range without used slots still prints its bounds. Default counters suffice here, so this
    // kind does not wait for statStarted.
    EXPECT_EQ(*StatisticsText(9, {}, waveStat),
              "Диапазон голоса: 220 - 600"
              "\r\n  Контрольное время: 5\r\n    Пороги: 20\r\n    График громкости"
              "\r\n  Контрольное время: 14\r\n    Пороги: \r\n    График громкости и частоты"
              "\r\n  Контрольное время: Не ограничено\r\n    Пороги: "
              "\r\n    График громкости\r\n    График громкости и частоты"
              "\r\nДиапазон голоса: 100 - 200");
}

}  // namespace
