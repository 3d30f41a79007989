#pragma once
// What an exercise window counts while it is shown, and the records the
// statistics texts are made of. Plain data; the window owns one set.
// Threads: the counters are the UI thread's; the voice-range records cross
// through WaveStatRecords.
#include <cstdint>
#include <memory>
#include <vector>

constexpr int kThresholdCount = 6;     // threshold index 0..5 = threshold 10..60
constexpr int kPauseCount = 11;        // pause 2 * j, j = 0..10
constexpr int kControlTimeCount = 60;  // control time c + 1, c = 0..59

// One threshold index and one control time of the timed exercises.
struct AttemptCell {
    bool used = false;
    bool pauseUsed[kPauseCount] = {};
    int32_t good = 0;
    int32_t bad = 0;
};

// One control time of a voice-range record.
struct WaveStatSlot {
    bool used = false;
    bool thresholdUsed[kThresholdCount] = {};
    bool volumeGraph = false;
    bool volumeFreqGraph = false;
};

// One voice range trained by a pitch exercise.
struct WaveStatData {
    int32_t rangeLow = 0;
    int32_t rangeHigh = 0;
    WaveStatSlot slot[kControlTimeCount] = {};
};

using WaveStatList = std::vector<std::unique_ptr<WaveStatData>>;

// The counters the statistics texts read; cleared as a whole by ResetExerStat.
struct ExerStatFields {
    bool statStarted = false;
    bool thresholdUsed[kThresholdCount] = {};
    int32_t goodCount[kThresholdCount] = {};
    int32_t badCount[kThresholdCount] = {};
    bool pauseUsed[kThresholdCount][kPauseCount] = {};
    AttemptCell attemptStat[kThresholdCount][kControlTimeCount] = {};
    double maxExhale[kThresholdCount] = {};  // a duration in days; 0 = none
};
