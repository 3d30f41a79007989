/*
 * Stores statistics records in order from a worker thread that has its own database connection,
 * trying the first one again until it succeeds. A record leaves the queue only after its attempt
 * has ended well, so Pending stays true while it is being written. The mutex guards the queue, the
 * waiting actions and the stop flag, and is released during database work so that callers are not
 * held up. Actions and messages go back through the Qt event queue, which must be running for them
 * to happen. InsertRecord is also used directly by the store on its own connection.
 */
#include "host/StatisticsWriter.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QThread>
#include <string_view>

#include "platform/system/MessageService.h"

namespace vox {
namespace {

constexpr auto kUiPoll = std::chrono::milliseconds(50);

void BindText(SQLite::Statement& query, int index, const std::optional<std::string>& text) {
    if (text)
        query.bind(index, *text);
    else
        query.bind(index);  // NULL
}

// Hands `work` to the UI thread's event queue.
void OnUiThread(std::function<void()> work) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no queue, and the work is dropped.
    if (!app) return;
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

constexpr const char* kTuningColumns[] = {"voice_low", "voice_high", "control_note",
                                          "control_deviation"};

bool HasColumn(SQLite::Database& db, const char* column) {
    SQLite::Statement query(db, "SELECT 1 FROM pragma_table_info('stat_values') WHERE name = ?");
    query.bind(1, column);
    return query.executeStep();
}

}  // namespace

void CreateValuesTable(SQLite::Database& db) {
    // The trigger removes a side row together with its min_stats row, so a reused id does not meet
    // old values.
    db.exec(
        "CREATE TABLE IF NOT EXISTS stat_values (stat_id INTEGER PRIMARY KEY, "
        "exercise_type INTEGER, written_at TEXT, stat_values TEXT, voice_low INTEGER, "
        "voice_high INTEGER, control_note INTEGER, control_deviation INTEGER);"
        "CREATE TRIGGER IF NOT EXISTS stat_values_follow_min_stats AFTER DELETE ON min_stats "
        "BEGIN DELETE FROM stat_values WHERE stat_id = old.id; END;");
    // An existing table is left as it was by the statement above, so columns it lacks are added
    // one by one. Column names cannot be bound as parameters; these come from the constant list.
    for (const char* column : kTuningColumns)
        if (!HasColumn(db, column))
            db.exec(std::string("ALTER TABLE stat_values ADD COLUMN ") + column + " INTEGER");
}

namespace {

void InsertRow(SQLite::Database& db, const StatisticsRecord& record) {
    SQLite::Statement insert(db,
                             "INSERT INTO min_stats (exercise_int, exercise_text, timer, "
                             "full_text, note, is_gtest) VALUES (?, ?, ?, ?, ?, ?)");
    insert.bind(1, record.exerciseInt);
    BindText(insert, 2, record.exerciseText);
    BindText(insert, 3, record.timer);
    BindText(insert, 4, record.fullText);
    BindText(insert, 5, record.note);
    insert.bind(6, record.isGtest ? 1 : 0);
    insert.exec();
}

bool MissingValuesTable(const SQLite::Exception& failure) {
    // SQLite reports a missing table with the general code SQLITE_ERROR, which covers many other
    // mistakes, so the message must name the table as well.
    return (failure.getErrorCode() & 0xff) == SQLITE_ERROR &&
           std::string_view(failure.what()).find("stat_values") != std::string_view::npos;
}

// A retry stores the record whole, so a failed side row undoes its min_stats
// row; only a side table the database lacks lets the row go alone.
void InsertValues(SQLite::Database& db, const StatisticsRecord& record) {
    try {
        // REPLACE: a row left by an old database without the trigger gives way.
        SQLite::Statement insert(db,
                                 "INSERT OR REPLACE INTO stat_values (stat_id, exercise_type, "
                                 "written_at, stat_values, voice_low, voice_high, control_note, "
                                 "control_deviation) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // Must follow InsertRow on the same connection with no other insert between, as this id
        // links the two rows.
        insert.bind(1, db.getLastInsertRowid());
        insert.bind(2, record.exerciseType);
        insert.bind(3, record.writtenAt);
        BindText(insert, 4, record.values);
        // Fills the four tuning parameters, 5 to 8.
        report::BindTuning(insert, 5, record.tuning);
        insert.exec();
    } catch (const SQLite::Exception& e) {
        if (!MissingValuesTable(e)) throw;
    }
}

}  // namespace

void InsertRecord(SQLite::Database& db, const StatisticsRecord& record) {
    // Rolls back when it is destroyed without a commit, so an exception from either insert leaves
    // no row behind.
    SQLite::Transaction transaction(db);
    InsertRow(db, record);
    if (record.values || !record.tuning.Empty()) InsertValues(db, record);
    transaction.commit();
}

bool WorthRetrying(const SQLite::Exception& failure) {
    // The low byte holds the primary code, so extended codes count too: SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xff is 5, SQLITE_BUSY.
    switch (failure.getErrorCode() & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            return true;
        default:
            return false;
    }
}

// The thread may enter Run before the constructor returns, so every member Run uses has to be
// declared before worker_.
StatisticsWriter::StatisticsWriter(std::string databasePath)
    : databasePath_(std::move(databasePath)), worker_([this] { Run(); }) {}

StatisticsWriter::~StatisticsWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or the worker could test the flag, miss the change and then sleep
        // through the notification.
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for an attempt in progress to end. Run then leaves its loop even if records remain.
    worker_.join();
}

void StatisticsWriter::Add(StatisticsRecord record) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(record));
    }
    // Wakes an idle worker. One that is pausing after a failure goes back to sleep, because that
    // wait looks only at stopping_.
    wake_.notify_all();
}

bool StatisticsWriter::Pending() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

void StatisticsWriter::WhenStored(std::function<void()> then) {
    {
        std::lock_guard lock(mutex_);
        if (!queue_.empty()) {
            whenStored_.push_back(std::move(then));
            return;
        }
    }
    // Called at once on the caller's thread and outside the lock, since the action may call back
    // into the writer and the mutex is not recursive.
    then();
}

bool StatisticsWriter::WaitUntilStored(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (Pending()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        // Events are handled for up to 50 ms, then the thread sleeps 10 ms so that an empty event
        // queue does not keep it spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, kUiPoll.count());
        QThread::msleep(kUiPoll.count() / 5);
    }
    return true;
}

std::vector<StatisticsRecord> StatisticsWriter::Unstored() const {
    std::lock_guard lock(mutex_);
    return {queue_.begin(), queue_.end()};
}

void StatisticsWriter::Discard() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    whenStored_.clear();
}

void StatisticsWriter::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            continue;
        }
        // A copy, because Discard may empty the queue while the lock is released.
        const StatisticsRecord head = queue_.front();
        lock.unlock();
        const bool stored = TryStore(head);
        lock.lock();
        if (!stored) {
            TellOnceAfterPatience();
            // The head stays in the queue, so order is kept and the next round takes the same
            // record. Only a stop cuts the pause short.
            wake_.wait_for(lock, kRetryPause, [this] { return stopping_; });
            continue;
        }
        if (!queue_.empty()) queue_.pop_front();  // Discard may have emptied it meanwhile
        // A success ends the blockage: the next one gets its full patience and a message of its
        // own.
        waitingSince_.reset();
        told_ = false;
        if (queue_.empty())
            for (auto& then : std::exchange(whenStored_, {})) OnUiThread(std::move(then));
    }
}

bool StatisticsWriter::TryStore(const StatisticsRecord& record) {
    try {
        // Opened on the first attempt and kept for later records until one fails.
        if (!db_) db_.emplace(databasePath_, SQLite::OPEN_READWRITE, kAttemptBusyTimeoutMs);
        InsertRecord(*db_, record);
        return true;
    } catch (const SQLite::Exception&) {
        db_.reset();  // a fresh connection for the next attempt
        return false;
    }
}

void StatisticsWriter::TellOnceAfterPatience() {
    const auto now = std::chrono::steady_clock::now();
    // Patience counts from the first failure in a row, not from the latest.
    if (!waitingSince_) waitingSince_ = now;
    if (told_ || now - *waitingSince_ < kPatience) return;
    told_ = true;
    OnUiThread([] {
        platform::ShowMessage(
            "База статистики занята другой программой. Результаты упражнения не потеряны: "
            "они будут записаны, как только база освободится.");
    });
}

}  // namespace vox
