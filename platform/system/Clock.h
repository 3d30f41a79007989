#pragma once
// Tick count and date-time values in days (day 0 is 1899-12-30, as the
// original platform counts), behind a clock that tests can set and advance.
#include <cstdint>
#include <string>

namespace platform {

// Milliseconds since an arbitrary start; wraps like a 32-bit counter.
uint32_t GetTickCount();

// Local date and time in days; the fraction is the time of day.
double Now();

struct TimeOfDay {
    int hour, minute, second, millisecond;
};
// The time of day of a date-time value (its fraction).
TimeOfDay DecodeTime(double dateTime);

// A date-time value (not before day 0) as "yyyy-MM-ddTHH:mm:ss.zzz".
std::string IsoDateTime(double dateTime);

// Test clock: once set, GetTickCount and Now answer from it until reset.
void SetTestClock(double dateTime, uint32_t tickCount);
void AdvanceTestClock(uint32_t milliseconds);
void ResetTestClock();

}  // namespace platform
