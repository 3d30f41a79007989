#pragma once
// The lesson's statistics database "user_data", shared with the exercise
// library. Each object is one short connection; every operation throws
// SQLite::Exception on a database error.
#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "AcceptedTuning.h"

namespace report {

// One row of min_stats, read by column position.
struct StatRecord {
    int32_t id = 0;
    std::string exerciseText;
    std::string timer;
    std::string fullText;
    std::string note;
    bool control = false;  // is_gtest read as text is "1"
};

// One row of the side table stat_values, beside the min_stats row of its id.
struct StatValues {
    int exerciseType = -1;
    std::string writtenAt;  // local ISO 8601 time the exercise library wrote it
    std::string values;     // JSON
    AcceptedTuning tuning;  // empty for a side table from before the tuning was kept
};

class ReportDatabase {
public:
    static constexpr const char* kFileName = "user_data";
    // The exercise library may be writing a record at this very moment.
    static constexpr int kBusyTimeoutMs = 3000;

    // Opens an existing database read-write; never creates one.
    explicit ReportDatabase(const std::string& path);

    std::vector<StatRecord> ReadAllRecords();
    // By min_stats id; empty for a database without the side table.
    std::map<int32_t, StatValues> ReadAllValues();
    void UpdateNote(int32_t id, const std::string& note);
    void DeleteAllRecords();
    // One or more statements; answers the number of changed rows.
    int Execute(const std::string& sql);

private:
    SQLite::Database db_;
};

}  // namespace report
