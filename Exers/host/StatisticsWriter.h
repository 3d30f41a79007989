#pragma once
// Statistics records the database would not take at once (the report program
// holds a lock, the disk is full): a worker of its own keeps retrying them in
// order, so no record is lost to a long lock and no window waits for it.
//
// Threads: every call is made on the UI thread. The worker only writes the
// database and posts its news (a long wait, everything stored) to the UI
// thread's event queue.
#include <SQLiteCpp/Database.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "report/AcceptedTuning.h"

namespace vox {

struct StatisticsRecord {
    int32_t exerciseInt = 0;
    std::optional<std::string> exerciseText;
    std::optional<std::string> timer;
    std::optional<std::string> fullText;
    std::optional<std::string> note;
    bool isGtest = false;
    // Kept beside the row in stat_values, for the lesson archive.
    int32_t exerciseType = -1;
    std::optional<std::string> values;  // JSON of the numbers behind the text
    std::string writtenAt;              // local time, ISO 8601 with milliseconds
    report::AcceptedTuning tuning;      // what the tuning dialogs accepted so far
};

// Creates the side table stat_values and its clean-up trigger when missing,
// and adds the tuning columns to a side table made before them.
// Throws SQLite::Exception (a read-only file, for one).
void CreateValuesTable(SQLite::Database& db);
// Adds one min_stats row, an absent text stored as NULL, and its stat_values
// row when the record has values. A database without the side table keeps
// the row alone. Throws SQLite::Exception; then nothing is stored.
void InsertRecord(SQLite::Database& db, const StatisticsRecord& record);
// Whether an insert that failed so may succeed later: a lock, a full disk.
bool WorthRetrying(const SQLite::Exception& failure);

class StatisticsWriter {
public:
    // How long the first waiting record waits before the teacher is told.
    static constexpr std::chrono::milliseconds kPatience{3000};
    static constexpr std::chrono::milliseconds kRetryPause{200};
    static constexpr int kAttemptBusyTimeoutMs = 250;

    explicit StatisticsWriter(std::string databasePath);
    // Stops retrying and joins the worker; what is pending stays unstored.
    ~StatisticsWriter();
    StatisticsWriter(const StatisticsWriter&) = delete;
    StatisticsWriter& operator=(const StatisticsWriter&) = delete;

    void Add(StatisticsRecord record);
    bool Pending() const;
    // Runs `then` on the UI thread once nothing is pending (at once when so).
    void WhenStored(std::function<void()> then);
    // Waits up to `limit` with the UI thread's events running; true when
    // everything is stored.
    bool WaitUntilStored(std::chrono::milliseconds limit);
    // The records still waiting; Discard drops them once they are kept elsewhere.
    std::vector<StatisticsRecord> Unstored() const;
    void Discard();

private:
    void Run();
    bool TryStore(const StatisticsRecord& record);
    // Called with the lock held after a failed attempt.
    void TellOnceAfterPatience();

    std::string databasePath_;
    std::optional<SQLite::Database> db_;  // the worker's own connection
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<StatisticsRecord> queue_;
    std::vector<std::function<void()>> whenStored_;
    std::optional<std::chrono::steady_clock::time_point> waitingSince_;
    bool told_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace vox
