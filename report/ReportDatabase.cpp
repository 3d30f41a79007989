/*
 * Reads and changes the lesson statistics through one connection, with errors left to reach the
 * caller as exceptions. The main table is loaded whole by column position, and the side table by
 * column name into a map keyed by the same id, so a caller joins the two results itself.
 */
#include "ReportDatabase.h"

#include <SQLiteCpp/Statement.h>

namespace report {
namespace {

// Positions in the result of SELECT *; they hold only while min_stats keeps its column order.
enum Column { kId = 0, kExerciseText = 2, kTimer = 3, kFullText = 4, kNote = 5, kIsGtest = 6 };

bool HasColumn(SQLite::Database& db, const char* table, const char* column) {
    SQLite::Statement query(db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    query.bind(1, table);
    query.bind(2, column);
    return query.executeStep();
}

}  // namespace

ReportDatabase::ReportDatabase(const std::string& path)
    : db_(path, SQLite::OPEN_READWRITE, kBusyTimeoutMs) {}

std::vector<StatRecord> ReportDatabase::ReadAllRecords() {
    SQLite::Statement query(db_, "SELECT * FROM min_stats");
    std::vector<StatRecord> records;
    while (query.executeStep()) {
        StatRecord record;
        record.id = query.getColumn(kId).getInt();
        record.exerciseText = query.getColumn(kExerciseText).getString();
        record.timer = query.getColumn(kTimer).getString();
        record.fullText = query.getColumn(kFullText).getString();
        record.note = query.getColumn(kNote).getString();
        // Reading as text accepts both a stored integer 1 and the text '1'; NULL reads as an empty
        // string, so it gives false.
        record.control = query.getColumn(kIsGtest).getString() == "1";
        records.push_back(std::move(record));
    }
    return records;
}

std::map<int32_t, StatValues> ReportDatabase::ReadAllValues() {
    std::map<int32_t, StatValues> values;
    if (!db_.tableExists("stat_values")) return values;
    // An exercise library from before the tuning columns made the side table.
    const bool withTuning = HasColumn(db_, "stat_values", "voice_low");
    SQLite::Statement query(
        db_, std::string("SELECT stat_id, coalesce(exercise_type, -1), coalesce(written_at, ''), "
                         "coalesce(stat_values, '')") +
                 (withTuning ? ", voice_low, voice_high, control_note, control_deviation" : "") +
                 " FROM stat_values");
    while (query.executeStep()) {
        // A repeated stat_id reuses the map entry, so the row read last wins.
        StatValues& row = values[query.getColumn(0).getInt()];
        row.exerciseType = query.getColumn(1).getInt();
        row.writtenAt = query.getColumn(2).getString();
        row.values = query.getColumn(3).getString();
        // Without the tuning columns the result ends at index 3, so index 4 must not be read.
        if (withTuning) row.tuning = TuningColumns(query, 4);
    }
    return values;
}

void ReportDatabase::UpdateNote(int32_t id, const std::string& note) {
    SQLite::Statement update(db_, "UPDATE min_stats SET note=? WHERE id=?");
    update.bind(1, note);
    update.bind(2, id);
    update.exec();
}

void ReportDatabase::DeleteAllRecords() { db_.exec("DELETE FROM min_stats"); }

int ReportDatabase::Execute(const std::string& sql) { return db_.exec(sql); }

}  // namespace report
