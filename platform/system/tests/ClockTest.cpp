/*
 * Checks the settable test clock, the splitting of a day number into hours, minutes, seconds and
 * milliseconds, and its ISO text form. Times are doubles whose whole part counts days and whose
 * fraction is the time of day. The clock tests share a fixture that restores the real clock, while
 * the conversions are tested on plain values.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <iomanip>

#include "platform/system/Clock.h"

namespace {

class ClockTest : public testing::Test {
protected:
    // Runs after a failed test too, so a set clock does not leak into the next one.
    void TearDown() override { platform::ResetTestClock(); }
};

TEST_F(ClockTest, TestClockIsSetAndAdvanced) {
    platform::SetTestClock(46000.5, 1000);
    EXPECT_EQ(platform::GetTickCount(), 1000u);
    EXPECT_DOUBLE_EQ(platform::Now(), 46000.5);

    // 1500 + 90000 ms is 1 min 31.5 s: noon becomes 12:01:31.500 and the tick count 1000 + 91500 =
    // 92500.
    platform::AdvanceTestClock(1500);
    platform::AdvanceTestClock(90000);
    EXPECT_EQ(platform::GetTickCount(), 92500u);
    const platform::TimeOfDay t = platform::DecodeTime(platform::Now());
    EXPECT_EQ(t.hour, 12);
    EXPECT_EQ(t.minute, 1);
    EXPECT_EQ(t.second, 31);
    EXPECT_EQ(t.millisecond, 500);
}

TEST_F(ClockTest, TickCountWrapsLikeA32BitCounter) {
    platform::SetTestClock(0.0, 0xFFFFFF00u);
    // 0xFFFFFF00 + 0x200 is 0x100000100, of which 32 bits keep 0x100.
    platform::AdvanceTestClock(0x200);
    EXPECT_EQ(platform::GetTickCount(), 0x100u);
}

TEST_F(ClockTest, ResetGoesBackToTheLocalTimeOfDay) {
    platform::SetTestClock(1.0, 5);
    platform::ResetTestClock();
    // Compared in minutes of the day, one minute apart at most (a minute may turn between the
    // reads).
    const platform::TimeOfDay t = platform::DecodeTime(platform::Now());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int ours = t.hour * 60 + t.minute;
    const int theirs = local.tm_hour * 60 + local.tm_min;
    // The modulus covers midnight: 23:59 against 00:00 gives (0 - 1439 + 1440) % 1440 = 1.
    EXPECT_LE((theirs - ours + 1440) % 1440, 1);
    // Day numbers count from 1899-12-30: 2020-01-01 is day 43831.
    EXPECT_GT(platform::Now(), 43831.0);
}

struct DecodeCase {
    double dateTime;
    platform::TimeOfDay expected;
};

// Names the case in failure messages; the stream's usual six digits would show 45000.75 as
// 45000.8.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << std::setprecision(15) << c.dateTime; }

class DecodeTimeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTimeTest, SplitsTheTimeOfDay) {
    const platform::TimeOfDay t = platform::DecodeTime(GetParam().dateTime);
    const platform::TimeOfDay& e = GetParam().expected;
    EXPECT_EQ(t.hour, e.hour);
    EXPECT_EQ(t.minute, e.minute);
    EXPECT_EQ(t.second, e.second);
    EXPECT_EQ(t.millisecond, e.millisecond);
}

constexpr double kMs = 1.0 / 86400000.0;

// 0.4 ms before midnight rounds to a full day and wraps to zero, and 0.6 ms rounds up to 1. For
// -0.25 the sign is dropped, giving 06:00 and not 18:00.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeTimeTest,
                         testing::Values(DecodeCase{0.0, {0, 0, 0, 0}},
                                         DecodeCase{0.5, {12, 0, 0, 0}},
                                         DecodeCase{45000.75, {18, 0, 0, 0}},
                                         // A difference of two times: 1 min 30.5 s.
                                         DecodeCase{90500 * kMs, {0, 1, 30, 500}},
                                         DecodeCase{86399999 * kMs, {23, 59, 59, 999}},
                                         // Rounded to the millisecond, never 24:00.
                                         DecodeCase{1.0 - 0.4 * kMs, {0, 0, 0, 0}},
                                         DecodeCase{7 * 3600000 * kMs + 0.6 * kMs, {7, 0, 0, 1}},
                                         DecodeCase{-0.25, {6, 0, 0, 0}}));

TEST(IsoDateTimeTest, WritesDateAndTimeToTheMillisecond) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "1899-12-30T00:00:00.000"},
        {45000.75, "2023-03-15T18:00:00.000"},
        {46377.5 + 1500 * kMs, "2026-12-21T12:00:01.500"},
        {1.0 - 0.4 * kMs, "1899-12-31T00:00:00.000"},  // rounding carries into the date
    };
    for (const auto& [days, text] : cases) EXPECT_EQ(platform::IsoDateTime(days), text) << days;
}

}  // namespace
