/*
 * Keeps lessons and their records in an SQLite file and reads them back by learner. The writable
 * constructor brings the schema up to date before anything else can run; the read-only one leaves
 * the file as it is. Store replaces a whole lesson in one transaction, found again by its lesson
 * key, so saving twice does not duplicate it. Learners are matched by the normalised name from
 * LearnerKey, while the name as typed is kept for display. Failures surface as SQLite::Exception,
 * which ArchiveFailureText turns into a phrase for the user.
 */
#include "LessonArchive.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <QString>

namespace report {
namespace {

// Migration n brings the schema from version n to n + 1.
const char* const kMigrations[] = {
    "CREATE TABLE lessons ("
    " id INTEGER PRIMARY KEY,"
    " lesson_key TEXT NOT NULL UNIQUE,"
    " date_time TEXT NOT NULL,"
    " learner TEXT NOT NULL,"
    " learner_key TEXT NOT NULL,"
    " group_name TEXT NOT NULL,"
    " teacher TEXT NOT NULL,"
    " report_path TEXT);"
    "CREATE INDEX lessons_by_learner ON lessons (learner_key, date_time);"
    "CREATE TABLE records ("
    " lesson_id INTEGER NOT NULL REFERENCES lessons (id) ON DELETE CASCADE,"
    " position INTEGER NOT NULL,"
    " exercise TEXT NOT NULL,"
    " minutes TEXT NOT NULL,"
    " full_text TEXT NOT NULL,"
    " note TEXT NOT NULL,"
    " control INTEGER NOT NULL,"
    " exercise_type INTEGER NOT NULL,"
    " stat_values TEXT,"
    " PRIMARY KEY (lesson_id, position));",
    // The tuning dialogs' accepted values; NULL in lessons archived before.
    "ALTER TABLE records ADD COLUMN voice_low INTEGER;"
    "ALTER TABLE records ADD COLUMN voice_high INTEGER;"
    "ALTER TABLE records ADD COLUMN control_note INTEGER;"
    "ALTER TABLE records ADD COLUMN control_deviation INTEGER;",
};
// A new migration goes at the end of the array together with a raised kSchemaVersion; entries
// already applied to files must stay as they are, since those files will not run them again.
static_assert(std::size(kMigrations) == LessonArchive::kSchemaVersion);

int StoredVersion(SQLite::Database& db) {
    // A file without the table is new and counts as version 0. An empty table also answers 0,
    // because max then yields NULL, which getInt reads as 0.
    if (!db.tableExists("schema_version")) return 0;
    return db.execAndGet("SELECT max(version) FROM schema_version").getInt();
}

int64_t UpsertLesson(SQLite::Database& db, const ArchivedLesson& lesson) {
    // RETURNING gives the row's id for an insert and for an update alike; the last insert id would
    // not follow an update. The id survives a second save. The coalesce keeps the stored report
    // path when the lesson now comes without one.
    SQLite::Statement upsert(
        db,
        "INSERT INTO lessons (lesson_key, date_time, learner, learner_key, group_name, teacher, "
        "report_path) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (lesson_key) DO UPDATE SET "
        "date_time = excluded.date_time, learner = excluded.learner, "
        "learner_key = excluded.learner_key, group_name = excluded.group_name, "
        "teacher = excluded.teacher, "
        "report_path = coalesce(excluded.report_path, lessons.report_path) RETURNING id");
    upsert.bind(1, lesson.key);
    upsert.bind(2, lesson.dateTime);
    upsert.bind(3, lesson.learner);
    upsert.bind(4, LearnerKey(lesson.learner));
    upsert.bind(5, lesson.group);
    upsert.bind(6, lesson.teacher);
    // An empty path must be bound as NULL: the coalesce above would accept an empty text as a
    // value and overwrite the stored path.
    if (lesson.reportPath.empty())
        upsert.bind(7);
    else
        upsert.bind(7, lesson.reportPath);
    upsert.executeStep();
    return upsert.getColumn(0).getInt64();
}

void InsertRecords(SQLite::Database& db, int64_t lessonId,
                   const std::vector<ArchivedRecord>& records) {
    // The old records go first. Otherwise the positions would clash with the primary key, and a
    // lesson saved again with two records instead of three would keep the third. Store's
    // transaction covers the gap between deleting and inserting.
    SQLite::Statement clear(db, "DELETE FROM records WHERE lesson_id = ?");
    clear.bind(1, lessonId);
    clear.exec();
    SQLite::Statement insert(db,
                             "INSERT INTO records (lesson_id, position, exercise, minutes, "
                             "full_text, note, control, exercise_type, stat_values, voice_low, "
                             "voice_high, control_note, control_deviation) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int position = 0;
    for (const ArchivedRecord& record : records) {
        insert.bind(1, lessonId);
        insert.bind(2, position++);
        insert.bind(3, record.exercise);
        insert.bind(4, record.minutes);
        insert.bind(5, record.fullText);
        insert.bind(6, record.note);
        insert.bind(7, record.control ? 1 : 0);
        insert.bind(8, record.exerciseType);
        if (record.values.empty())
            insert.bind(9);
        else
            insert.bind(9, record.values);
        // Parameters 10 to 13 are the four tuning columns, in the order the INSERT names them.
        BindTuning(insert, 10, record.tuning);
        insert.exec();
        // SQLite refuses new bindings on a statement that has run until it is reset.
        insert.reset();
    }
}

std::vector<ArchivedRecord> RecordsOf(SQLite::Database& db, int64_t lessonId) {
    SQLite::Statement query(db,
                            "SELECT exercise, minutes, full_text, note, control, exercise_type, "
                            "coalesce(stat_values, ''), voice_low, voice_high, control_note, "
                            "control_deviation FROM records WHERE lesson_id = ? ORDER BY position");
    query.bind(1, lessonId);
    std::vector<ArchivedRecord> records;
    while (query.executeStep()) {
        // The values fill ArchivedRecord by position, so the SELECT list and the struct's members
        // must keep the same order. The tuning starts at column 7; NULL values of stat_values
        // arrive as empty text.
        records.push_back({query.getColumn(0).getString(), query.getColumn(1).getString(),
                           query.getColumn(2).getString(), query.getColumn(3).getString(),
                           query.getColumn(4).getInt() != 0, query.getColumn(5).getInt(),
                           query.getColumn(6).getString(), TuningColumns(query, 7)});
    }
    return records;
}

}  // namespace

// " Иванов   Пётр " and "иванов пётр" both give "иванов пётр": outer blanks go, inner runs shrink
// to one, case is folded. The result is stored with each lesson, so a changed rule would no longer
// match the keys already in an archive.
std::string LearnerKey(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .simplified()
        .toCaseFolded()
        .toStdString();
}

LessonArchive::LessonArchive(const std::string& path, int busyTimeoutMs)
    : db_(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, busyTimeoutMs) {
    db_.exec("PRAGMA foreign_keys = ON");
    Migrate();
}

// Neither creates a missing file nor migrates an old one, as both need writing. The schema may
// therefore be older than kSchemaVersion, which Remembered checks for.
LessonArchive::LessonArchive(const std::string& path, int busyTimeoutMs, ReadOnly)
    : db_(path, SQLite::OPEN_READONLY, busyTimeoutMs) {}

LessonArchive LessonArchive::OpenForReading(const std::string& path, int busyTimeoutMs) {
    LessonArchive archive(path, busyTimeoutMs, ReadOnly{});
    // SQLite reads a file only when asked: a damaged one fails here, not later.
    archive.SchemaVersion();
    return archive;
}

void LessonArchive::Migrate() {
    // Cheap check first: a reader of an up-to-date archive takes no write lock.
    if (StoredVersion(db_) == kSchemaVersion) return;
    // IMMEDIATE takes the write lock at the start, so the version read next cannot change before
    // the commit. An exception on the way rolls all steps back.
    SQLite::Transaction transaction(db_, SQLite::TransactionBehavior::IMMEDIATE);
    int version = StoredVersion(db_);  // another copy may have migrated meanwhile
    if (version > kSchemaVersion) {
        throw SQLite::Exception("архив записан более новой версией программы", SQLITE_ERROR);
    }
    if (version == 0) db_.exec("CREATE TABLE schema_version (version INTEGER NOT NULL)");
    // A new file runs both migrations, a file of version 1 only kMigrations[1].
    for (; version < kSchemaVersion; ++version) db_.exec(kMigrations[version]);
    // Clearing before the insert keeps the table at a single row.
    db_.exec("DELETE FROM schema_version");
    SQLite::Statement mark(db_, "INSERT INTO schema_version (version) VALUES (?)");
    mark.bind(1, kSchemaVersion);
    mark.exec();
    transaction.commit();
}

int LessonArchive::SchemaVersion() { return StoredVersion(db_); }

// Walks from the newest record to older ones and takes the first voice range and the first control
// sound it meets, stopping once it has both. They may come from different lessons: if the latest
// has only a control sound, the range is taken from an earlier one, each with its own date.
RememberedTuning LessonArchive::Remembered(const std::string& learnerKey) {
    RememberedTuning remembered;
    // The tuning columns exist from version 2 on; naming them in a query on an older file would
    // fail.
    if (SchemaVersion() < 2) return remembered;
    // The latest lesson first, and in it the last record written.
    SQLite::Statement query(db_,
                            "SELECT voice_low, voice_high, control_note, control_deviation, "
                            "date_time FROM records JOIN lessons ON lessons.id = records.lesson_id "
                            "WHERE learner_key = ? AND (voice_low IS NOT NULL OR "
                            "control_note IS NOT NULL) "
                            "ORDER BY date_time DESC, lessons.id DESC, position DESC");
    query.bind(1, learnerKey);
    while (query.executeStep() && (!remembered.voiceRange || !remembered.controlSound)) {
        const AcceptedTuning tuning = TuningColumns(query, 0);
        if (!remembered.voiceRange && tuning.voiceRange) {
            remembered.voiceRange = tuning.voiceRange;
            remembered.voiceRangeDate = query.getColumn(4).getString();
        }
        if (!remembered.controlSound && tuning.controlSound) {
            remembered.controlSound = tuning.controlSound;
            remembered.controlSoundDate = query.getColumn(4).getString();
        }
    }
    return remembered;
}

void LessonArchive::Store(const ArchivedLesson& lesson) {
    // IMMEDIATE: two report programs saving the same lesson take turns.
    SQLite::Transaction transaction(db_, SQLite::TransactionBehavior::IMMEDIATE);
    // The lesson row is written first because its id links the records. If either step throws, the
    // uncommitted transaction rolls back and the earlier state of the lesson stays.
    InsertRecords(db_, UpsertLesson(db_, lesson), lesson.records);
    transaction.commit();
}

// One entry for each key, so spellings that differ in case or blanks count together. The name
// shown is that of the latest lesson, with the higher id deciding between equal dates, and the
// list is sorted by it.
std::vector<LearnerEntry> LessonArchive::Learners() {
    SQLite::Statement query(db_,
                            "SELECT learner_key, (SELECT learner FROM lessons AS latest "
                            "WHERE latest.learner_key = lessons.learner_key "
                            "ORDER BY date_time DESC, id DESC LIMIT 1), count(*) "
                            "FROM lessons GROUP BY learner_key ORDER BY 2");
    std::vector<LearnerEntry> learners;
    while (query.executeStep()) {
        learners.push_back({query.getColumn(0).getString(), query.getColumn(1).getString(),
                            query.getColumn(2).getInt()});
    }
    return learners;
}

std::vector<ArchivedLesson> LessonArchive::Lessons(const std::string& learnerKey) {
    SQLite::Statement query(db_,
                            "SELECT id, lesson_key, date_time, learner, group_name, teacher, "
                            "coalesce(report_path, '') FROM lessons "
                            "WHERE ?1 = '' OR learner_key = ?1 ORDER BY date_time, id");
    query.bind(1, learnerKey);
    std::vector<ArchivedLesson> lessons;
    while (query.executeStep()) {
        // Filled by position; the records start empty and are loaded with the row id from column
        // 0, which the lesson itself does not carry.
        ArchivedLesson lesson{query.getColumn(1).getString(),
                              query.getColumn(2).getString(),
                              query.getColumn(3).getString(),
                              query.getColumn(4).getString(),
                              query.getColumn(5).getString(),
                              query.getColumn(6).getString(),
                              {}};
        lesson.records = RecordsOf(db_, query.getColumn(0).getInt64());
        lessons.push_back(std::move(lesson));
    }
    return lessons;
}

std::string ArchiveFailureText(const SQLite::Exception& failure, int busyTimeoutMs) {
    // Extended result codes hold the primary one in their low byte: 517, a variant of SQLITE_BUSY,
    // is 2 * 256 + 5 and is treated as 5.
    switch (failure.getErrorCode() & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            // Rounds up to whole seconds: 1500 ms reads as 2, 2000 ms also as 2, and 250 ms as 1
            // rather than 0.
            return "архив занят другой программой дольше " +
                   std::to_string((busyTimeoutMs + 999) / 1000) + " с";
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return "файл архива повреждён или не является базой данных";
        case SQLITE_FULL:
            return "на диске не хватает места";
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return "файл архива нельзя открыть для записи";
        case SQLITE_IOERR:
            return "не удалось записать архив на диск (нет места или ошибка диска)";
        default:
            return std::string("ошибка базы данных: ") + failure.what();
    }
}

}  // namespace report
