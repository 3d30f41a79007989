/*
 * Spreads an AcceptedTuning over four neighbouring columns and gathers it back, once for SQLiteCpp
 * statements and once for the archive's SqlValues and SqlRow. Both routes use one column order, so
 * a change to it must reach all four public functions together. Each part owns a pair of columns
 * and is read back only when both hold a value.
 */
#include "AcceptedTuning.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

namespace report {
namespace {

// SQLite keeps bindings across a reset, so NULL is bound explicitly; a reused statement would
// otherwise write the previous value again.
void BindOptional(SQLite::Statement& statement, int index, bool present, int value) {
    if (present)
        statement.bind(index, value);
    else
        statement.bind(index);  // NULL
}

bool BothPresent(SQLite::Statement& query, int first) {
    return !query.getColumn(first).isNull() && !query.getColumn(first + 1).isNull();
}

SqlValue Optional(bool present, int value) {
    return present ? SqlValue(int64_t{value}) : SqlValue();
}

}  // namespace

void BindTuning(SQLite::Statement& statement, int first, const AcceptedTuning& tuning) {
    // The defaults only give the calls below something to read; has_value() turns them into NULL.
    // With first = 7 and only a control sound {5, -1}, parameters 7 and 8 become NULL, 9 becomes 5
    // and 10 becomes -1.
    const AcceptedVoiceRange range = tuning.voiceRange.value_or(AcceptedVoiceRange{});
    const AcceptedControlSound sound = tuning.controlSound.value_or(AcceptedControlSound{});
    BindOptional(statement, first, tuning.voiceRange.has_value(), range.low);
    BindOptional(statement, first + 1, tuning.voiceRange.has_value(), range.high);
    BindOptional(statement, first + 2, tuning.controlSound.has_value(), sound.note);
    BindOptional(statement, first + 3, tuning.controlSound.has_value(), sound.deviation);
}

// Here first counts from 0, as SQLite numbers result columns, while BindTuning's parameters count
// from 1.
AcceptedTuning TuningColumns(SQLite::Statement& query, int first) {
    AcceptedTuning tuning;
    if (BothPresent(query, first))
        tuning.voiceRange = AcceptedVoiceRange{query.getColumn(first).getInt(),
                                               query.getColumn(first + 1).getInt()};
    if (BothPresent(query, first + 2))
        tuning.controlSound = AcceptedControlSound{query.getColumn(first + 2).getInt(),
                                                   query.getColumn(first + 3).getInt()};
    return tuning;
}

// The four values go at the end of the list, so what the caller pushed before decides their
// parameter numbers.
void AppendTuning(SqlValues& values, const AcceptedTuning& tuning) {
    const AcceptedVoiceRange range = tuning.voiceRange.value_or(AcceptedVoiceRange{});
    const AcceptedControlSound sound = tuning.controlSound.value_or(AcceptedControlSound{});
    values.push_back(Optional(tuning.voiceRange.has_value(), range.low));
    values.push_back(Optional(tuning.voiceRange.has_value(), range.high));
    values.push_back(Optional(tuning.controlSound.has_value(), sound.note));
    values.push_back(Optional(tuning.controlSound.has_value(), sound.deviation));
}

AcceptedTuning TuningColumns(const SqlRow& row, int first) {
    const auto both = [&](int column) { return !row.IsNull(column) && !row.IsNull(column + 1); };
    AcceptedTuning tuning;
    if (both(first))
        tuning.voiceRange = AcceptedVoiceRange{static_cast<int>(row.Int(first)),
                                               static_cast<int>(row.Int(first + 1))};
    if (both(first + 2))
        tuning.controlSound = AcceptedControlSound{static_cast<int>(row.Int(first + 2)),
                                                   static_cast<int>(row.Int(first + 3))};
    return tuning;
}

}  // namespace report
