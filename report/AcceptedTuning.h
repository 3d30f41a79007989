#pragma once
// What the teacher accepted in the two tuning dialogs during a lesson: kept
// beside each statistics record and in the lesson archive, so the dialogs can
// offer it at the learner's next lesson. A part is absent when its dialog was
// not accepted in that lesson.
#include <optional>

#include "ArchiveSql.h"

namespace SQLite {
class Statement;
}

namespace report {

struct AcceptedVoiceRange {
    int low = 0;   // Hz
    int high = 0;  // Hz
    bool operator==(const AcceptedVoiceRange&) const = default;
};

struct AcceptedControlSound {
    int note = 0;       // key 0 ... 17 of the dialog's keyboard
    int deviation = 0;  // semitones
    bool operator==(const AcceptedControlSound&) const = default;
};

struct AcceptedTuning {
    std::optional<AcceptedVoiceRange> voiceRange;
    std::optional<AcceptedControlSound> controlSound;
    bool Empty() const { return !voiceRange && !controlSound; }
    bool operator==(const AcceptedTuning&) const = default;
};

// The four columns voice low, voice high, control note, control deviation,
// from parameter (column) `first` on; NULL where a part is absent.
void BindTuning(SQLite::Statement& statement, int first, const AcceptedTuning& tuning);
AcceptedTuning TuningColumns(SQLite::Statement& query, int first);
// The same four through an archive connection.
void AppendTuning(SqlValues& values, const AcceptedTuning& tuning);
AcceptedTuning TuningColumns(const SqlRow& row, int first);

}  // namespace report
