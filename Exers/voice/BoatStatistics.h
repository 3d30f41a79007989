#pragma once
// The boat's statistics tree: per control frequency, per deviation, per
// threshold, per pause, the good and bad attempts; each level a list in the
// order first used. UI thread only.
#include <QString>
#include <string>
#include <vector>

struct DelayStat {
    int pause = 0;
    int good = 0;
    int bad = 0;
};

struct TrigStat {
    int thresholdIndex = 0;  // threshold / 10 - 1
    std::vector<DelayStat> delays;
};

struct DeviationStat {
    int deviation = 0;  // semitones
    std::vector<TrigStat> trigs;
};

struct NoteStatData {
    int frequency = 0;  // the control frequency (Hz)
    std::vector<DeviationStat> deviations;
};

class BoatStatistics {
public:
    // One finished attempt under these settings.
    void Count(int frequency, int deviation, int thresholdIndex, int pause, bool success);
    bool Empty() const { return noteStats.empty(); }
    void Clear() { noteStats.clear(); }
    const std::vector<NoteStatData>& Notes() const { return noteStats; }

    // "Контрольный звук: 262\r\n  Отклонение по высоте: 1,5\r\n    Порог: 10 ..."
    QString Text() const;
    // The same numbers as JSON beside the text, for the lesson archive:
    // per threshold the good and bad attempts of every tone, then the tree.
    std::string Values(int kind) const;

private:
    std::vector<NoteStatData> noteStats;
};
