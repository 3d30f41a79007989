#pragma once
// The Russian texts an exercise window stores as its statistics record,
// built from its counters. Pure functions; the window adds logging and saving.
// Threads: any; the window calls them on the UI thread with its counters.
#include <QString>
#include <optional>

#include "framework/ExerStat.h"

namespace vox {

// statKind values with a text built here.
enum StatKind : int8_t {
    kStatNone = 0,
    kStatExhaleAttempts = 1,
    kStatGoodAttempts = 2,
    kStatPauses = 4,
    kStatVoiceRanges = 5,
    kStatThresholdList = 6,
    kStatControlTimes = 7,
    kStatTimedAttempts = 8,
    kStatVoiceRangeGraphs = 9,
    kStatOwnText = 10,
};

// The pauses flagged in `flags` as "<prefix>0, 2, 4"; "0" when none is set.
QString FormatPauseFlags(const bool (&flags)[kPauseCount], const QString& prefix);
// "\r\nПаузы: ..." of threshold index i.
QString FormatPauses(const ExerStatFields& stat, int i);
// "\r\n    Паузы: ..." of threshold index i, control time index c.
QString FormatPausesAt(const ExerStatFields& stat, int i, int c);

// A duration in days as seconds with one decimal place and the system
// locale's decimal separator (62.5 for 1 min 2.5 s).
QString ExhaleTimeText(double days);
// A duration in days as whole minutes, a started minute counting as one
// (2:00 gives 2, 2:01 gives 3; milliseconds are ignored).
QString DurationMinutesText(double days);
// "10, 30" for the set flags of a threshold row.
QString ThresholdList(const bool (&flags)[kThresholdCount]);

// The text for statKind `kind`, or nothing when the kind writes none or
// nothing countable happened.
std::optional<QString> StatisticsText(int kind, const ExerStatFields& stat,
                                      const WaveStatList& waveStat);

}  // namespace vox
