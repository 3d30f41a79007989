/*
 * Builds a JSON object from the same counters that the statistics text uses. StatisticsValues
 * collects the thresholds in use, lets ThresholdValues add the fields that the kind counts, and
 * appends the voice ranges for the two kinds that have them. Unlike the text, a result comes back
 * for any kind, if need be with an empty threshold list. Fields that don't apply are left out
 * rather than written as zero, so a reader has to test for their presence.
 */
#include "framework/StatisticsValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "framework/StatisticsText.h"

namespace vox {
namespace {

constexpr double kSecondsPerDay = 86400.0;

int ThresholdNumber(int i) { return i * 10 + 10; }

bool CountsAttempts(int kind) { return kind == kStatExhaleAttempts || kind == kStatGoodAttempts; }

bool CountsPauses(int kind) { return kind == kStatExhaleAttempts || kind == kStatPauses; }

QJsonArray PauseList(const bool (&flags)[kPauseCount]) {
    QJsonArray pauses;
    for (int j = 0; j < kPauseCount; ++j)
        if (flags[j]) pauses.append(2 * j);
    return pauses;
}

// Lists the used cells of one threshold, numbered from 1. The counts and pauses go in for the
// timed attempts kind alone; for other kinds an entry is just its control time.
QJsonArray ControlTimes(int kind, const ExerStatFields& stat, int i) {
    QJsonArray times;
    for (int c = 0; c < kControlTimeCount; ++c) {
        const AttemptCell& cell = stat.attemptStat[i][c];
        if (!cell.used) continue;
        QJsonObject time{{QStringLiteral("controlTime"), c + 1}};
        if (kind == kStatTimedAttempts) {
            time.insert(QStringLiteral("good"), cell.good);
            time.insert(QStringLiteral("bad"), cell.bad);
            time.insert(QStringLiteral("pauses"), PauseList(cell.pauseUsed));
        }
        times.append(time);
    }
    return times;
}

// The kind decides which counters are written, as a counter it doesn't keep would otherwise read
// as a real zero. The longest exhalation is converted from days and rounded to a tenth of a
// second, so 62.46 s is stored as 62.5; it is absent when nothing was recorded.
QJsonObject ThresholdValues(int kind, const ExerStatFields& stat, int i) {
    QJsonObject values{{QStringLiteral("threshold"), ThresholdNumber(i)}};
    if (CountsAttempts(kind)) {
        values.insert(QStringLiteral("good"), stat.goodCount[i]);
        // The good attempts kind has no failures in its text either.
        if (kind == kStatExhaleAttempts) values.insert(QStringLiteral("bad"), stat.badCount[i]);
    }
    if (CountsPauses(kind)) values.insert(QStringLiteral("pauses"), PauseList(stat.pauseUsed[i]));
    // The whole duration: the text prints only its seconds.
    if (kind == kStatExhaleAttempts && stat.maxExhale[i] > 0)
        values.insert(QStringLiteral("longestExhale"),
                      std::round(stat.maxExhale[i] * kSecondsPerDay * 10.0) / 10.0);
    const QJsonArray times = ControlTimes(kind, stat, i);
    if (!times.isEmpty()) values.insert(QStringLiteral("controlTimes"), times);
    return values;
}

// A used cell is enough, even when the threshold's own flag is not set, so attempts recorded per
// control time aren't lost.
bool ThresholdInUse(const ExerStatFields& stat, int i) {
    if (stat.thresholdUsed[i]) return true;
    for (const AttemptCell& cell : stat.attemptStat[i])
        if (cell.used) return true;
    return false;
}

QJsonObject VoiceRange(const WaveStatData& record) {
    QJsonArray usedSlots;
    for (int s = 0; s < kControlTimeCount; ++s) {
        const WaveStatSlot& slot = record.slot[s];
        if (!slot.used) continue;
        QJsonArray thresholds;
        for (int i = 0; i < kThresholdCount; ++i)
            if (slot.thresholdUsed[i]) thresholds.append(ThresholdNumber(i));
        usedSlots.append(QJsonObject{{QStringLiteral("controlTime"), s + 1},
                                     {QStringLiteral("thresholds"), thresholds},
                                     {QStringLiteral("volumeGraph"), slot.volumeGraph},
                                     {QStringLiteral("volumeFreqGraph"), slot.volumeFreqGraph}});
    }
    // A range without used slots is still written, with an empty list.
    return QJsonObject{{QStringLiteral("low"), record.rangeLow},
                       {QStringLiteral("high"), record.rangeHigh},
                       {QStringLiteral("slots"), usedSlots}};
}

}  // namespace

std::string StatisticsValues(int kind, const ExerStatFields& stat, const WaveStatList& waveStat) {
    QJsonArray thresholds;
    for (int i = 0; i < kThresholdCount; ++i)
        if (ThresholdInUse(stat, i)) thresholds.append(ThresholdValues(kind, stat, i));
    QJsonObject values{{QStringLiteral("kind"), kind}, {QStringLiteral("thresholds"), thresholds}};
    // The key is present for these two kinds even when there are no records; null records are
    // skipped.
    if (kind == kStatVoiceRanges || kind == kStatVoiceRangeGraphs) {
        QJsonArray ranges;
        for (const auto& record : waveStat)
            if (record) ranges.append(VoiceRange(*record));
        values.insert(QStringLiteral("voiceRanges"), ranges);
    }
    return QJsonDocument(values).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace vox
