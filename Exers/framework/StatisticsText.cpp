/*
 * Turns an exercise's counters into Russian text, with one builder per statistics kind and
 * StatisticsText choosing among them. The builders walk the thresholds or the voice range records
 * and skip unused entries; shared helpers format pauses, durations and threshold lists. An empty
 * optional means there is no text for the kind, which differs from an empty string: a started
 * exercise can still yield the latter. Line breaks are "\r\n" throughout, and where they fall
 * differs between the kinds.
 */
#include "framework/StatisticsText.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vox {

namespace {

constexpr double kMsPerDay = 86400000.0;

// Index 0 is threshold 10, index 2 is 30.
QString ThresholdNumber(int i) { return QString::number(i * 10 + 10); }

// A pauses text is printed only when some pause was flagged.
void AppendPauses(QString& text, const QString& pauses) {
    // The bare "0" is FormatPauseFlags' mark for no flags. A single flagged pause of 0 still
    // prints, because its text carries the prefix and so differs from the mark; this holds as long
    // as callers pass a prefix that is not empty.
    if (pauses != QStringLiteral("0")) text += pauses;
}

// "\r\n" between blocks, none before the first.
void StartBlock(QString& text, bool& first) {
    if (!first) text += QStringLiteral("\r\n");
    first = false;
}

std::optional<QString> ExhaleAttemptsText(const ExerStatFields& stat) {
    QString text;
    bool first = true;
    for (int i = 0; i < kThresholdCount; ++i) {
        // A threshold that was switched on but saw no attempt is left out here, whereas
        // GoodAttemptsText lists it with a zero count.
        if (!stat.thresholdUsed[i] || (stat.goodCount[i] == 0 && stat.badCount[i] == 0)) continue;
        StartBlock(text, first);
        text += QStringLiteral("Порог: ") + ThresholdNumber(i);
        text += QStringLiteral("\r\nМаксимальный выдох (секунды): ");
        // A longest exhalation of exactly zero stands for none recorded and prints a word instead
        // of "0.0".
        text += stat.maxExhale[i] == 0 ? QStringLiteral("Нет") : ExhaleTimeText(stat.maxExhale[i]);
        AppendPauses(text, FormatPauses(stat, i));
        text += QStringLiteral("\r\nУдачных попыток: ") + QString::number(stat.goodCount[i]);
        text += QStringLiteral("\r\nНеудачных попыток: ") + QString::number(stat.badCount[i]);
    }
    return text;
}

std::optional<QString> GoodAttemptsText(const ExerStatFields& stat) {
    QString text;
    for (int i = 0; i < kThresholdCount; ++i) {
        if (!stat.thresholdUsed[i]) continue;
        // The break comes before the first block too, so this text begins with "\r\n", unlike
        // those built with StartBlock.
        text += QStringLiteral("\r\nПорог: ") + ThresholdNumber(i);
        text += QStringLiteral("\r\nУдачных попыток: ") + QString::number(stat.goodCount[i]);
    }
    return text;
}

std::optional<QString> PausesText(const ExerStatFields& stat) {
    QString text;
    for (int i = 0; i < kThresholdCount; ++i) {
        if (!stat.thresholdUsed[i]) continue;
        text += QStringLiteral("\r\nПорог: ") + ThresholdNumber(i);
        // The threshold's own line stays even when no pause was flagged for it.
        AppendPauses(text, FormatPauses(stat, i));
    }
    return text;
}

std::optional<QString> VoiceRangesText(const WaveStatList& waveStat) {
    if (waveStat.empty()) return std::nullopt;
    QString text;
    bool first = true;
    for (const auto& record : waveStat) {
        StartBlock(text, first);
        text += QStringLiteral("Диапазон голоса: ") + QString::number(record->rangeLow) +
                QStringLiteral(" - ") + QString::number(record->rangeHigh);
        // Just the first slot is read for this kind; VoiceRangeGraphsText goes through all of
        // them.
        if (record->slot[0].used)
            text +=
                QStringLiteral("\r\n    Пороги: ") + ThresholdList(record->slot[0].thresholdUsed);
    }
    return text;
}

std::optional<QString> ControlTimesText(const ExerStatFields& stat) {
    QString text;
    bool first = true;
    bool anyCell = false;
    for (int i = 0; i < kThresholdCount; ++i) {
        if (!stat.thresholdUsed[i]) continue;
        StartBlock(text, first);
        text += QStringLiteral("Порог: ") + ThresholdNumber(i) +
                QStringLiteral("\r\n  Контрольное время: ");
        QStringList times;
        for (int c = 0; c < kControlTimeCount; ++c)
            if (stat.attemptStat[i][c].used) times << QString::number(c + 1);
        // Remembers across thresholds whether a control time was found. A used threshold without
        // one still adds its heading, so the text alone can't tell whether there is anything to
        // report.
        anyCell = anyCell || !times.isEmpty();
        text += times.join(QStringLiteral(", "));
    }
    if (!anyCell) return std::nullopt;
    return text;
}

std::optional<QString> TimedAttemptsText(const ExerStatFields& stat) {
    QString text;
    bool first = true;
    bool anyCell = false;
    for (int i = 0; i < kThresholdCount; ++i) {
        if (!stat.thresholdUsed[i]) continue;
        StartBlock(text, first);
        text += QStringLiteral("Порог: ") + ThresholdNumber(i);
        for (int c = 0; c < kControlTimeCount; ++c) {
            const AttemptCell& cell = stat.attemptStat[i][c];
            if (!cell.used) continue;
            anyCell = true;
            text += QStringLiteral("\r\n  Заданный макс. выдох (сек.): ") + QString::number(c + 1);
            AppendPauses(text, FormatPausesAt(stat, i, c));
            text += QStringLiteral("\r\n    Удачных попыток: ") + QString::number(cell.good);
            text += QStringLiteral("\r\n    Неудачных попыток: ") + QString::number(cell.bad);
        }
    }
    // Headings without a single used cell are dropped as a whole rather than returned as a text
    // with no counts.
    if (!anyCell) return std::nullopt;
    return text;
}

std::optional<QString> VoiceRangeGraphsText(const WaveStatList& waveStat) {
    if (waveStat.empty()) return std::nullopt;
    // Slots from the 15th on belong to the unlimited recording mode.
    constexpr int kFirstUnlimitedTime = 15;
    QString text;
    bool first = true;
    for (const auto& record : waveStat) {
        StartBlock(text, first);
        text += QStringLiteral("Диапазон голоса: ") + QString::number(record->rangeLow) +
                QStringLiteral(" - ") + QString::number(record->rangeHigh);
        for (int s = 0; s < kControlTimeCount; ++s) {
            const WaveStatSlot& slot = record->slot[s];
            if (!slot.used) continue;
            text += QStringLiteral("\r\n  Контрольное время: ");
            // The comparison is on the printed number, not the index: slot index 13 prints 14, and
            // index 14 is the first to print as unlimited.
            text += s + 1 < kFirstUnlimitedTime ? QString::number(s + 1)
                                                : QStringLiteral("Не ограничено");
            text += QStringLiteral("\r\n    Пороги: ") + ThresholdList(slot.thresholdUsed);
            if (slot.volumeGraph) text += QStringLiteral("\r\n    График громкости");
            if (slot.volumeFreqGraph) text += QStringLiteral("\r\n    График громкости и частоты");
        }
    }
    return text;
}

}  // namespace

// Flag j stands for a pause of 2 * j, so flags 0 and 2 give "0, 4" after the prefix.
QString FormatPauseFlags(const bool (&flags)[kPauseCount], const QString& prefix) {
    QStringList pauses;
    for (int j = 0; j < kPauseCount; ++j)
        if (flags[j]) pauses << QString::number(2 * j);
    if (pauses.isEmpty()) return QStringLiteral("0");
    return prefix + pauses.join(QStringLiteral(", "));
}

QString FormatPauses(const ExerStatFields& stat, int i) {
    return FormatPauseFlags(stat.pauseUsed[i], QStringLiteral("\r\nПаузы: "));
}

QString FormatPausesAt(const ExerStatFields& stat, int i, int c) {
    return FormatPauseFlags(stat.attemptStat[i][c].pauseUsed, QStringLiteral("\r\n    Паузы: "));
}

QString ExhaleTimeText(double days) {
    // The whole duration, minutes included: a breath of 1 min 2.5 s reads
    // 62.5, not the 2.5 that its seconds and milliseconds of the day alone
    // would give, which would understate it in the text the therapist reads.
    const long long tenths = std::llround(days * kMsPerDay / 100.0);
    // Built from whole tenths so that rounding carries over: 62.5 s is 625 tenths, split into 62
    // and 5, and 2.96 s becomes 30 tenths and prints 3 and 0. The absolute value keeps a minus
    // sign from appearing after the separator.
    return QString::number(tenths / 10) + QLocale::system().decimalPoint() +
           QString::number(std::llabs(tenths % 10));
}

QString DurationMinutesText(double days) {
    // Rounding to whole milliseconds first absorbs the error of a fraction of a day, which could
    // otherwise push an exact minute just under or over. Negative durations count as zero.
    const long long ms = std::max(0LL, std::llround(days * kMsPerDay));
    // Milliseconds are cut off before minutes are rounded up: 120.9 s becomes 120 s and gives 2,
    // while 121 s gives 3. Zero stays 0.
    const long long seconds = ms / 1000;
    const long long minutes = seconds / 60 + (seconds % 60 != 0 ? 1 : 0);
    return QString::number(minutes);
}

QString ThresholdList(const bool (&flags)[kThresholdCount]) {
    QStringList numbers;
    for (int i = 0; i < kThresholdCount; ++i)
        if (flags[i]) numbers << ThresholdNumber(i);
    return numbers.join(QStringLiteral(", "));
}

// Kinds built from the per-threshold counters need statStarted. The control time and voice range
// kinds do without it, because their builders find out for themselves whether there is data: a
// used cell or a record in the list.
std::optional<QString> StatisticsText(int kind, const ExerStatFields& stat,
                                      const WaveStatList& waveStat) {
    switch (kind) {
        case kStatExhaleAttempts:
            return stat.statStarted ? ExhaleAttemptsText(stat) : std::nullopt;
        case kStatGoodAttempts:
            return stat.statStarted ? GoodAttemptsText(stat) : std::nullopt;
        case kStatPauses:
            return stat.statStarted ? PausesText(stat) : std::nullopt;
        case kStatVoiceRanges:
            return VoiceRangesText(waveStat);
        case kStatThresholdList:
            if (!stat.statStarted) return std::nullopt;
            return QStringLiteral("Пороги чувствительности: ") + ThresholdList(stat.thresholdUsed);
        case kStatControlTimes:
            return ControlTimesText(stat);
        case kStatTimedAttempts:
            return TimedAttemptsText(stat);
        case kStatVoiceRangeGraphs:
            return VoiceRangeGraphsText(waveStat);
        // Covers kStatNone, kStatOwnText and numbers that have no kind, such as 3.
        default:
            return std::nullopt;
    }
}

}  // namespace vox
