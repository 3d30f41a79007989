/*
 * Counts finished attempts in a four-level tree and writes it out as text or JSON. Count walks
 * down the tree, creating the levels it lacks, and raises one counter at the bottom. Text and
 * Values walk it in the same order without changing it; Values also sums the attempts per
 * threshold over the tones. The lists are searched from the front and keep the order in which
 * settings were first used.
 */
#include "voice/BoatStatistics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "framework/ControlSoundForm.h"

namespace {

// The entry of list whose key is key, appended when there is none.
template <class List, class Key, class Make>
auto& FindOrAppend(List& list, Key key, Make make) {
    // key is a predicate, and make runs when nothing matches. The returned reference lasts until
    // the same list grows again; Count stays within this by appending next to an inner list.
    auto found = std::find_if(list.begin(), list.end(), key);
    if (found != list.end()) return *found;
    list.push_back(make());
    return list.back();
}

// Index 2 is written as threshold 30.
int ThresholdNumber(int index) { return index * 10 + 10; }

QJsonObject ThresholdValues(const TrigStat& trig) {
    QJsonArray pauses;
    for (const DelayStat& delay : trig.delays) {
        pauses.append(QJsonObject{{QStringLiteral("pause"), delay.pause},
                                  {QStringLiteral("good"), delay.good},
                                  {QStringLiteral("bad"), delay.bad}});
    }
    return QJsonObject{{QStringLiteral("threshold"), ThresholdNumber(trig.thresholdIndex)},
                       {QStringLiteral("pauses"), pauses}};
}

// One entry per pair of frequency and deviation: a note used with two deviations gives two
// entries, each repeating the frequency.
QJsonObject ToneValues(const NoteStatData& note, const DeviationStat& dev) {
    QJsonArray thresholds;
    for (const TrigStat& trig : dev.trigs) thresholds.append(ThresholdValues(trig));
    return QJsonObject{{QStringLiteral("frequency"), note.frequency},
                       {QStringLiteral("deviation"), dev.deviation},
                       {QStringLiteral("thresholds"), thresholds}};
}

struct ThresholdTotal {
    int thresholdIndex = 0;
    int good = 0;
    int bad = 0;
};

}  // namespace

void BoatStatistics::Count(int frequency, int deviation, int thresholdIndex, int pause,
                           bool success) {
    NoteStatData& note = FindOrAppend(
        noteStats, [&](const NoteStatData& n) { return n.frequency == frequency; },
        [&] {
            return NoteStatData{frequency, {}};
        });
    DeviationStat& dev = FindOrAppend(
        note.deviations, [&](const DeviationStat& d) { return d.deviation == deviation; },
        [&] {
            return DeviationStat{deviation, {}};
        });
    TrigStat& trig = FindOrAppend(
        dev.trigs, [&](const TrigStat& t) { return t.thresholdIndex == thresholdIndex; },
        [&] {
            return TrigStat{thresholdIndex, {}};
        });
    DelayStat& delay = FindOrAppend(
        trig.delays, [&](const DelayStat& d) { return d.pause == pause; },
        [&] {
            return DelayStat{pause, 0, 0};
        });
    // The conditional yields the counter itself, not a copy, so the increment lands in the tree.
    ++(success ? delay.good : delay.bad);
}

QString BoatStatistics::Text() const {
    QString text;
    for (const NoteStatData& note : noteStats) {
        // Lines are separated, not ended, by a break, so an empty tree gives an empty text.
        if (!text.isEmpty()) text += QStringLiteral("\r\n");
        text += QStringLiteral("Контрольный звук: %1").arg(note.frequency);
        for (const DeviationStat& dev : note.deviations) {
            text += QStringLiteral("\r\n  Отклонение по высоте: ") +
                    TControlSoundForm::DeviationText(dev.deviation);
            for (const TrigStat& trig : dev.trigs) {
                text +=
                    QStringLiteral("\r\n    Порог: %1").arg(ThresholdNumber(trig.thresholdIndex));
                for (const DelayStat& delay : trig.delays) {
                    text += QStringLiteral("\r\n      Пауза: %1").arg(delay.pause);
                    text += QStringLiteral("\r\n        Удачных попыток: %1").arg(delay.good);
                    text += QStringLiteral("\r\n        Неудачных попыток: %1").arg(delay.bad);
                }
            }
        }
    }
    return text;
}

std::string BoatStatistics::Values(int kind) const {
    std::vector<ThresholdTotal> totals;
    QJsonArray tones;
    for (const NoteStatData& note : noteStats) {
        for (const DeviationStat& dev : note.deviations) {
            tones.append(ToneValues(note, dev));
            for (const TrigStat& trig : dev.trigs) {
                // Totals are kept apart from the tree and found by threshold: 2 good under one
                // tone and 1 good, 1 bad under another give 3 good, 1 bad.
                ThresholdTotal& total = FindOrAppend(
                    totals,
                    [&](const ThresholdTotal& t) {
                        return t.thresholdIndex == trig.thresholdIndex;
                    },
                    [&] { return ThresholdTotal{trig.thresholdIndex}; });
                // The pauses are merged here; the tree beside the totals still tells them apart.
                for (const DelayStat& delay : trig.delays) {
                    total.good += delay.good;
                    total.bad += delay.bad;
                }
            }
        }
    }
    QJsonArray thresholds;
    for (const ThresholdTotal& total : totals) {
        thresholds.append(
            QJsonObject{{QStringLiteral("threshold"), ThresholdNumber(total.thresholdIndex)},
                        {QStringLiteral("good"), total.good},
                        {QStringLiteral("bad"), total.bad}});
    }
    // kind goes into the result as given; it selects nothing here.
    const QJsonObject values{{QStringLiteral("kind"), kind},
                             {QStringLiteral("thresholds"), thresholds},
                             {QStringLiteral("controlSounds"), tones}};
    return QJsonDocument(values).toJson(QJsonDocument::Compact).toStdString();
}
