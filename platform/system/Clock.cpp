/*
 * Serves tick counts and day-valued dates from the system clocks, or from one mutex-guarded test
 * state that replaces both while it is active. The readers hold the lock only to look at that
 * state and ask the system after releasing it. SetTestClock fixes the start of both scales, and
 * one advance then moves them together. DecodeTime and IsoDateTime are plain conversions that
 * touch no clock.
 */
#include "Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace platform {
namespace {

constexpr double kUnixEpochDay = 25569.0;  // 1970-01-01 in days from 1899-12-30
constexpr double kSecondsPerDay = 86400.0;
constexpr double kMsPerDay = 86400000.0;
constexpr long long kMsPerDayInt = 86400000;

struct TestClock {
    bool active = false;
    double startDateTime = 0.0;
    uint32_t startTick = 0;
    uint64_t advancedMs = 0;
};

// Read by the polling thread as well as the UI thread.
std::mutex clockMutex;
TestClock testClock;

}  // namespace

uint32_t GetTickCount() {
    {
        std::lock_guard lock(clockMutex);
        if (testClock.active) {
            // The sum is 64-bit and the cast wraps it: a start of 4294967295 advanced by 1 ms
            // gives 0.
            return static_cast<uint32_t>(testClock.startTick + testClock.advancedMs);
        }
    }
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms =
        static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

double Now() {
    {
        std::lock_guard lock(clockMutex);
        if (testClock.active) {
            return testClock.startDateTime + static_cast<double>(testClock.advancedMs) / kMsPerDay;
        }
    }
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    // The UTC offset in force at that moment makes the fraction local time: at +3 hours, midnight
    // UTC gives 0.125.
    const double localSeconds = static_cast<double>(ts.tv_sec + local.tm_gmtoff) +
                                static_cast<double>(ts.tv_nsec / 1000000) / 1000.0;
    return kUnixEpochDay + localSeconds / kSecondsPerDay;
}

// The sign is dropped, so the fraction counts forward from midnight before day 0 too: -1.25 gives
// 06:00. NaN and infinities give midnight, as llround has no usable result for them.
TimeOfDay DecodeTime(double dateTime) {
    if (!std::isfinite(dateTime)) {
        return TimeOfDay{0, 0, 0, 0};
    }
    // Rounded to the millisecond first, so 0.5 days is exactly 12:00:00.000.
    const long long ms = std::llround(std::fabs(dateTime) * kMsPerDay) % kMsPerDayInt;
    return TimeOfDay{static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                     static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

std::string IsoDateTime(double dateTime) {
    using namespace std::chrono;
    const double value = std::isfinite(dateTime) && dateTime > 0 ? dateTime : 0.0;
    const TimeOfDay time = DecodeTime(value);
    // Rounded just as in DecodeTime, so date and time carry over midnight together: 1.999999999
    // becomes 172800000 ms, which is day 2 at 00:00.
    const long long ms = std::llround(value * kMsPerDay);
    const year_month_day date{sys_days{1899y / December / 30} + days{ms / kMsPerDayInt}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03d",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), time.hour, time.minute, time.second,
                  time.millisecond);
    return text;
}

void SetTestClock(double dateTime, uint32_t tickCount) {
    std::lock_guard lock(clockMutex);
    testClock = TestClock{true, dateTime, tickCount, 0};
}

void AdvanceTestClock(uint32_t milliseconds) {
    std::lock_guard lock(clockMutex);
    testClock.advancedMs += milliseconds;
}

void ResetTestClock() {
    std::lock_guard lock(clockMutex);
    testClock = TestClock{};
}

}  // namespace platform
