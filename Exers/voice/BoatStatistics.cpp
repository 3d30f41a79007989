/*
 * Keeps attempt counts in a four-level tree of vectors and prints it as indented text. Count goes
 * down one level at a time, adding whatever branch is absent, and raises one counter at the leaf.
 * Text walks the same nesting, so its output follows the order in which settings were first used.
 */
#include "voice/BoatStatistics.h"

#include <algorithm>

#include "framework/ControlSoundForm.h"

namespace {

// The entry of list whose key is key, appended when there is none.
template <class List, class Key, class Make>
auto& FindOrAppend(List& list, Key key, Make make) {
    // key is a predicate, not a value. The returned reference points into the vector and holds
    // only until that same list grows; Count keeps its references valid by appending afterwards
    // only to lists further down.
    auto found = std::find_if(list.begin(), list.end(), key);
    if (found != list.end()) return *found;
    list.push_back(make());
    return list.back();
}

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
        // The break goes before each note but the first, so the text neither starts nor ends with
        // an empty line.
        if (!text.isEmpty()) text += QStringLiteral("\r\n");
        text += QStringLiteral("Контрольный звук: %1").arg(note.frequency);
        for (const DeviationStat& dev : note.deviations) {
            text += QStringLiteral("\r\n  Отклонение по высоте: ") +
                    TControlSoundForm::DeviationText(dev.deviation);
            for (const TrigStat& trig : dev.trigs) {
                text += QStringLiteral("\r\n    Порог: %1").arg(trig.thresholdIndex * 10 + 10);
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
