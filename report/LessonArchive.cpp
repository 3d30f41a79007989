/*
 * Keeps lessons, their records, the accepted tuning values and the kept recordings in one SQL
 * schema, reached through an ArchiveSql connection. Opening for writing first migrates the schema
 * in one transaction; opening for reading leaves it as it is, so Remembered and RecordingsOf check
 * the version before they ask for later columns and tables. Store writes the learner row first,
 * then the lesson row that refers to it, then the records and, when given, the recordings. Reading
 * joins lessons to records, ordered so that the rows of one lesson arrive together and can be
 * gathered in one pass.
 */
#include "LessonArchive.h"

#include <sqlite3.h>

#include <QString>
#include <QUuid>
#include <charconv>

#include "SqliteArchiveSql.h"

namespace report {
namespace {

// Migration n brings the schema from version n to n + 1, on either engine:
// {serial} and {random} are the engine's words for them.
const char* const kMigrations[] = {
    "CREATE TABLE lessons ("
    " id {serial},"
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
    // Keys that hold across workstations: the archive's own random id before
    // each lesson's time, a random id per learner; who saved each lesson; the
    // lessons of this computer still to be sent to the centre's server.
    "CREATE TABLE archive_origin (id TEXT NOT NULL);"
    "INSERT INTO archive_origin (id) VALUES ({random});"
    "UPDATE lessons SET lesson_key = (SELECT id FROM archive_origin) || ' ' || lesson_key;"
    "ALTER TABLE lessons ADD COLUMN workstation TEXT NOT NULL DEFAULT '';"
    "CREATE TABLE learners (learner_key TEXT PRIMARY KEY, learner_id TEXT NOT NULL UNIQUE);"
    "INSERT INTO learners (learner_key, learner_id) SELECT learner_key, {random} "
    " FROM (SELECT DISTINCT learner_key FROM lessons) AS keys;"
    "ALTER TABLE lessons ADD COLUMN learner_id TEXT REFERENCES learners (learner_id);"
    "UPDATE lessons SET learner_id = "
    " (SELECT learner_id FROM learners WHERE learners.learner_key = lessons.learner_key);"
    "CREATE TABLE outbox (lesson_key TEXT PRIMARY KEY);",
    // Recordings the teacher kept with a lesson: what lists show in one table,
    // the samples and contours beside it, read only when asked for.
    "CREATE TABLE kept_recordings ("
    " id {serial},"
    " lesson_id INTEGER NOT NULL REFERENCES lessons (id) ON DELETE CASCADE,"
    " position INTEGER NOT NULL,"
    " exercise TEXT NOT NULL,"
    " label TEXT NOT NULL,"
    " box INTEGER NOT NULL,"
    " sample_rate INTEGER NOT NULL,"
    " sample_count INTEGER NOT NULL,"
    " step_ms DOUBLE PRECISION NOT NULL,"
    " loudness_threshold_db DOUBLE PRECISION NOT NULL,"
    " voice_low INTEGER NOT NULL,"
    " voice_high INTEGER NOT NULL,"
    " stored_bytes INTEGER NOT NULL);"
    "CREATE INDEX kept_recordings_by_lesson ON kept_recordings (lesson_id, position);"
    "CREATE TABLE kept_recording_data ("
    " recording_id INTEGER PRIMARY KEY REFERENCES kept_recordings (id) ON DELETE CASCADE,"
    " samples_flac {blob} NOT NULL,"
    " pitch_hz {blob} NOT NULL,"
    " loudness_db {blob} NOT NULL);",
};
// Four texts lead from version 0 to version 4. A schema change needs a new text at the end and a
// higher kSchemaVersion; a change to an earlier text would not reach the archives already past
// that step.
static_assert(std::size(kMigrations) == LessonArchive::kSchemaVersion);

// The search goes on behind the inserted text, so a replacement that contains the word is not
// replaced again. The word must not be empty: it would be found without end.
std::string Replaced(std::string text, const std::string& word, const std::string& by) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
    return text;
}

// Indexes kMigrations by the version to start from, which must lie between 0 and kSchemaVersion -
// 1.
std::string MigrationText(const ArchiveSql& sql, int from) {
    return Replaced(Replaced(Replaced(kMigrations[from], "{serial}", sql.SerialKey()), "{random}",
                             sql.RandomId()),
                    "{blob}", sql.BlobType());
}

int StoredVersion(ArchiveSql& sql) {
    // A database without the version table counts as version 0, so a new file goes through the
    // whole row of migrations.
    if (!sql.TableExists("schema_version")) return 0;
    int version = 0;
    sql.Query("SELECT max(version) FROM schema_version", {},
              [&](const SqlRow& row) { version = static_cast<int>(row.Int(0)); });
    return version;
}

// UpsertLesson relies on the NULL: its coalesce keeps the report path already stored only when the
// new one is NULL, and an empty text would overwrite it.
SqlValue TextOrNull(const std::string& text) { return text.empty() ? SqlValue() : text; }

// Two workstations adding one new learner at once end with one: the second
// insert waits for the first and then does nothing.
void AddLearner(ArchiveSql& sql, const std::string& learnerKey) {
    // The fresh random id is used only for a new learner. On a conflict the row keeps the id it
    // has, which lessons already refer to.
    sql.Execute(
        "INSERT INTO learners (learner_key, learner_id) VALUES ($1, $2) "
        "ON CONFLICT (learner_key) DO NOTHING",
        {learnerKey, QUuid::createUuid().toString(QUuid::Id128).toStdString()});
}

int64_t UpsertLesson(ArchiveSql& sql, const ArchivedLesson& lesson) {
    const std::string learnerKey = LearnerKey(lesson.learner);
    // Must come before the lesson: the INSERT below looks learner_id up by learner_key and would
    // store NULL if the learner had no row yet.
    AddLearner(sql, learnerKey);
    int64_t id = 0;
    // Eight values fill nine columns: $4, the learner key, is stored and also used to look up
    // learner_id. RETURNING answers the id after an insert and after an update alike, so a resave
    // gets the id of the existing row and its child rows still belong to it.
    sql.Query(
        "INSERT INTO lessons (lesson_key, date_time, learner, learner_key, group_name, teacher, "
        "report_path, workstation, learner_id) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, "
        "(SELECT learner_id FROM learners WHERE learner_key = $4)) "
        "ON CONFLICT (lesson_key) DO UPDATE SET "
        "date_time = excluded.date_time, learner = excluded.learner, "
        "learner_key = excluded.learner_key, group_name = excluded.group_name, "
        "teacher = excluded.teacher, workstation = excluded.workstation, "
        "learner_id = excluded.learner_id, "
        "report_path = coalesce(excluded.report_path, lessons.report_path) RETURNING id",
        {lesson.key, lesson.dateTime, lesson.learner, learnerKey, lesson.group, lesson.teacher,
         TextOrNull(lesson.reportPath), lesson.workstation},
        [&](const SqlRow& row) { id = row.Int(0); });
    return id;
}

void InsertRecords(ArchiveSql& sql, int64_t lessonId, const std::vector<ArchivedRecord>& records) {
    // Each save numbers its records from 0 again, so earlier rows left in place would collide with
    // the new ones on the primary key (lesson_id, position).
    sql.Execute("DELETE FROM records WHERE lesson_id = $1", {lessonId});
    int64_t position = 0;
    for (const ArchivedRecord& record : records) {
        SqlValues values{lessonId,
                         position++,
                         record.exercise,
                         record.minutes,
                         record.fullText,
                         record.note,
                         int64_t{record.control ? 1 : 0},
                         int64_t{record.exerciseType},
                         TextOrNull(record.values)};
        // The nine values above fill $1 to $9; AppendTuning has to supply $10 to $13 in the column
        // order voice_low, voice_high, control_note, control_deviation.
        AppendTuning(values, record.tuning);
        sql.Execute(
            "INSERT INTO records (lesson_id, position, exercise, minutes, full_text, note, "
            "control, exercise_type, stat_values, voice_low, voice_high, control_note, "
            "control_deviation) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)",
            values);
    }
}

// Doubles cross the engines as text, written exactly.
std::string NumberText(double value) {
    // The shortest exact form of a double takes at most 24 characters, as in
    // -1.7976931348623157e+308, so the buffer always suffices. to_chars writes no closing zero,
    // hence the string is built from the end pointer.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Writes the summary row first, since the row with samples and contours refers to it by the id the
// database gives out.
void InsertRecording(ArchiveSql& sql, int64_t lessonId, int64_t position,
                     const ArchivedRecording& recording) {
    const KeptRecordingInfo& info = recording.info;
    // Counted from the bytes about to be stored; info.storedBytes is not used here. A FLAC stream
    // of 30000 bytes with two contours of 282 steps gives 30000 + 1128 + 1128 = 32256.
    const auto stored = static_cast<int64_t>(recording.flac.size() + recording.pitch.size() +
                                             recording.loudness.size());
    int64_t id = 0;
    sql.Query(
        "INSERT INTO kept_recordings (lesson_id, position, exercise, label, box, sample_rate, "
        "sample_count, step_ms, loudness_threshold_db, voice_low, voice_high, stored_bytes) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12) RETURNING id",
        {lessonId, position, info.exercise, info.label, int64_t{info.box}, int64_t{info.sampleRate},
         info.sampleCount, NumberText(recording.stepMs), NumberText(info.loudnessThresholdDb),
         int64_t{info.rangeLowHz}, int64_t{info.rangeHighHz}, stored},
        [&](const SqlRow& row) { id = row.Int(0); });
    sql.Execute(
        "INSERT INTO kept_recording_data (recording_id, samples_flac, pitch_hz, loudness_db) "
        "VALUES ($1, $2, $3, $4)",
        {id, SqlBytes{recording.flac}, SqlBytes{recording.pitch}, SqlBytes{recording.loudness}});
}

// A resave brings the lesson's recordings whole: the earlier ones give way.
void ReplaceRecordings(ArchiveSql& sql, int64_t lessonId,
                       const std::vector<ArchivedRecording>& recordings) {
    // The data rows go first: the subquery finds them through kept_recordings and would match
    // nothing once those rows were deleted.
    sql.Execute(
        "DELETE FROM kept_recording_data WHERE recording_id IN "
        "(SELECT id FROM kept_recordings WHERE lesson_id = $1)",
        {lessonId});
    sql.Execute("DELETE FROM kept_recordings WHERE lesson_id = $1", {lessonId});
    // The position keeps the order of the given list; RecordingsOf sorts by it.
    int64_t position = 0;
    for (const ArchivedRecording& recording : recordings)
        InsertRecording(sql, lessonId, position++, recording);
}

// The lessons and their records in one query: one round trip to a server.
constexpr const char* kLessonsWithRecords =
    "SELECT lessons.id, lesson_key, date_time, learner, group_name, teacher, "
    "coalesce(report_path, ''), workstation, exercise, minutes, full_text, note, control, "
    "exercise_type, coalesce(stat_values, ''), voice_low, voice_high, control_note, "
    "control_deviation FROM lessons LEFT JOIN records ON records.lesson_id = lessons.id ";

// The numbers follow the SELECT list of kLessonsWithRecords: 0 to 7 belong to the lesson, 8 to 14
// to the record, and the tuning starts at 15. A column added in the middle of that list shifts the
// numbers here and in Select.
ArchivedRecord RecordOf(const SqlRow& row) {
    return {row.Text(8),  row.Text(9),           row.Text(10),
            row.Text(11), row.Int(12) != 0,      static_cast<int>(row.Int(13)),
            row.Text(14), TuningColumns(row, 15)};
}

}  // namespace

// Not strtod: the desktop's locale may want a decimal comma.
double ArchivedNumber(const std::string& text) {
    double value = 0;
    // from_chars leaves the value alone when no number can be read, so an empty text gives 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Reads by position in the order of kKeptRecordingColumns, 0 to 11. A query may add columns of its
// own behind these; a column added to the list itself needs a line here and a higher
// kKeptRecordingColumnCount.
KeptRecordingInfo KeptRecordingInfoOf(const SqlRow& row) {
    KeptRecordingInfo info;
    info.id = row.Int(0);
    info.lessonKey = row.Text(1);
    info.lessonTime = row.Text(2);
    info.exercise = row.Text(3);
    info.label = row.Text(4);
    info.box = static_cast<int32_t>(row.Int(5));
    info.sampleRate = static_cast<int32_t>(row.Int(6));
    info.sampleCount = row.Int(7);
    info.storedBytes = row.Int(8);
    info.loudnessThresholdDb = ArchivedNumber(row.Text(9));
    info.rangeLowHz = static_cast<int32_t>(row.Int(10));
    info.rangeHighHz = static_cast<int32_t>(row.Int(11));
    return info;
}

// Trims the ends, turns inner runs of whitespace into one space and folds case: "  ANNA   K " and
// "Anna K" both give "anna k". The result is stored in lessons and learners, so a change of this
// rule would part new lessons from those stored under the earlier key. A blank name gives the
// empty key, which Lessons reads as all learners.
std::string LearnerKey(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .simplified()
        .toCaseFolded()
        .toStdString();
}

LessonArchive::LessonArchive(const std::string& path, int busyTimeoutMs)
    : LessonArchive(std::make_unique<SqliteArchiveSql>(path, busyTimeoutMs,
                                                       SqliteArchiveSql::Mode::ReadWrite)) {}

LessonArchive::LessonArchive(std::unique_ptr<ArchiveSql> sql, int version) : sql_(std::move(sql)) {
    // Version 0 leaves the schema untouched, as OpenForReading needs: its connection is read-only
    // and the migration writes.
    if (version > 0) Migrate(version);
}

LessonArchive LessonArchive::OpenForReading(const std::string& path, int busyTimeoutMs) {
    LessonArchive archive(
        std::make_unique<SqliteArchiveSql>(path, busyTimeoutMs, SqliteArchiveSql::Mode::ReadOnly),
        0);
    // SQLite reads a file only when asked: a damaged one fails here, not later.
    archive.SchemaVersion();
    return archive;
}

// Looks at the version once without the lock and again under it, as only the second answer holds
// while the steps run. The steps and the new version number are committed together, so a failure
// midway does not leave a half-migrated archive. From version 2 to 4, texts 2 and 3 run and then 4
// is stored.
void LessonArchive::Migrate(int target) {
    // Cheap check first: a reader of an up-to-date archive takes no write lock.
    if (StoredVersion(*sql_) == target) return;
    SqlTransaction transaction(*sql_, SqlLock::Schema);
    int version = StoredVersion(*sql_);  // another copy may have migrated meanwhile
    // Compared with kSchemaVersion, not with target: an archive of version 5 is refused, while one
    // of version 4 opened with target 2 is left as it is by the check below.
    if (version > kSchemaVersion) {
        throw SQLite::Exception("архив записан более новой версией программы", SQLITE_ERROR);
    }
    if (version >= target) return;
    if (version == 0) sql_->Execute("CREATE TABLE schema_version (version INTEGER NOT NULL)");
    for (; version < target; ++version) sql_->Execute(MigrationText(*sql_, version));
    // The table holds one row, the current version, so the earlier number is removed before the
    // new one is written.
    sql_->Execute("DELETE FROM schema_version");
    sql_->Execute("INSERT INTO schema_version (version) VALUES ($1)", {int64_t{target}});
    transaction.Commit();
}

int LessonArchive::SchemaVersion() { return StoredVersion(*sql_); }

// Reads the id that the third migration stored, so the archive must be at version 3 or later;
// before that the table does not exist.
std::string LessonArchive::OriginId() {
    std::string id;
    sql_->Query("SELECT id FROM archive_origin", {}, [&](const SqlRow& row) { id = row.Text(0); });
    return id;
}

RememberedTuning LessonArchive::Remembered(const std::string& learnerKey) {
    RememberedTuning remembered;
    // The tuning columns came with version 2. An archive opened for reading may be older, and the
    // query would fail on the absent columns.
    if (SchemaVersion() < 2) return remembered;
    // The latest lesson first, and in it the last record written.
    sql_->Query(
        "SELECT voice_low, voice_high, control_note, control_deviation, date_time "
        "FROM records JOIN lessons ON lessons.id = records.lesson_id "
        "WHERE learner_key = $1 AND (voice_low IS NOT NULL OR control_note IS NOT NULL) "
        "ORDER BY date_time DESC, lessons.id DESC, position DESC",
        {learnerKey}, [&](const SqlRow& row) {
            const AcceptedTuning tuning = TuningColumns(row, 0);
            // Rows come newest first, so the first value found stays and older rows fill only what
            // is still empty. If the latest lesson has just a control sound and an earlier one a
            // voice range, both are answered, each with the date of its own lesson.
            if (!remembered.voiceRange && tuning.voiceRange) {
                remembered.voiceRange = tuning.voiceRange;
                remembered.voiceRangeDate = row.Text(4);
            }
            if (!remembered.controlSound && tuning.controlSound) {
                remembered.controlSound = tuning.controlSound;
                remembered.controlSoundDate = row.Text(4);
            }
        });
    return remembered;
}

void LessonArchive::Store(const ArchivedLesson& lesson) {
    // One transaction around it all, because the earlier records are deleted before the new ones
    // are written: a failure in between must not cost the lesson its records.
    SqlTransaction transaction(*sql_, SqlLock::Write);
    const int64_t id = UpsertLesson(*sql_, lesson);
    InsertRecords(*sql_, id, lesson.records);
    // An empty list is not the same as none: it removes the recordings stored with the lesson, as
    // ReplaceRecordings deletes before it inserts.
    if (lesson.recordings) ReplaceRecordings(*sql_, id, *lesson.recordings);
    transaction.Commit();
}

std::vector<ArchivedRecording> LessonArchive::RecordingsOf(const std::string& lessonKey) {
    std::vector<ArchivedRecording> recordings;
    // The recordings' tables came with version 4; asking an older archive for them would be an
    // error, not an empty result.
    if (SchemaVersion() < 4) return recordings;
    sql_->Query("SELECT " + std::string(kKeptRecordingColumns) +
                    ", step_ms, samples_flac, pitch_hz, loudness_db " + kKeptRecordingTables +
                    " JOIN kept_recording_data ON recording_id = kept_recordings.id "
                    "WHERE lesson_key = $1 ORDER BY position",
                {lessonKey}, [&](const SqlRow& row) {
                    ArchivedRecording recording;
                    recording.info = KeptRecordingInfoOf(row);
                    // The step and the three byte columns follow the 12 summary columns, at 12 to
                    // 15. The summary has to stay in front, since KeptRecordingInfoOf counts from
                    // 0.
                    recording.stepMs = ArchivedNumber(row.Text(kKeptRecordingColumnCount));
                    recording.flac = row.Bytes(kKeptRecordingColumnCount + 1);
                    recording.pitch = row.Bytes(kKeptRecordingColumnCount + 2);
                    recording.loudness = row.Bytes(kKeptRecordingColumnCount + 3);
                    recordings.push_back(std::move(recording));
                });
    return recordings;
}

std::vector<LearnerEntry> LessonArchive::Learners() {
    std::vector<LearnerEntry> learners;
    // Lessons under one key may spell the name differently, so the subquery takes the spelling of
    // the latest one, the higher id deciding between equal times. ORDER BY 2 sorts by that name,
    // not by the key.
    sql_->Query(
        "SELECT learner_key, (SELECT learner FROM lessons AS latest "
        "WHERE latest.learner_key = lessons.learner_key "
        "ORDER BY date_time DESC, id DESC LIMIT 1), count(*) "
        "FROM lessons GROUP BY learner_key ORDER BY 2",
        {}, [&](const SqlRow& row) {
            learners.push_back({row.Text(0), row.Text(1), static_cast<int>(row.Int(2))});
        });
    return learners;
}

// The condition goes into the SQL text as it stands, so callers pass fixed text and hand over what
// varies through the placeholders.
std::vector<ArchivedLesson> LessonArchive::Select(const std::string& where,
                                                  const SqlValues& values) {
    std::vector<ArchivedLesson> lessons;
    int64_t current = -1;
    sql_->Query(kLessonsWithRecords + where + " ORDER BY date_time, lessons.id, position", values,
                [&](const SqlRow& row) {
                    // The ordering by lesson id keeps the rows of one lesson together, so a
                    // changed id starts the next lesson: rows with ids 7, 7, 9 give two lessons,
                    // the first with two records.
                    if (row.Int(0) != current) {
                        current = row.Int(0);
                        // The values follow the member order of ArchivedLesson, with the records
                        // still empty. The recordings stay unset, so storing a lesson read here
                        // again leaves its kept recordings alone.
                        lessons.push_back({row.Text(1),
                                           row.Text(2),
                                           row.Text(3),
                                           row.Text(4),
                                           row.Text(5),
                                           row.Text(6),
                                           {},
                                           row.Text(7)});
                    }
                    // The LEFT JOIN gives a lesson without records one row whose record columns
                    // are NULL. The exercise is NOT NULL in the table, so a NULL there means
                    // exactly that case.
                    if (!row.IsNull(8)) lessons.back().records.push_back(RecordOf(row));
                });
    return lessons;
}

std::vector<ArchivedLesson> LessonArchive::Lessons(const std::string& learnerKey) {
    if (learnerKey.empty()) return Select("", {});
    return Select("WHERE learner_key = $1", {learnerKey});
}

std::optional<ArchivedLesson> LessonArchive::Lesson(const std::string& lessonKey) {
    // lesson_key is UNIQUE, so at most one lesson comes back.
    std::vector<ArchivedLesson> found = Select("WHERE lesson_key = $1", {lessonKey});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

bool LessonArchive::Has(const std::string& lessonKey) {
    bool found = false;
    sql_->Query("SELECT 1 FROM lessons WHERE lesson_key = $1", {lessonKey},
                [&](const SqlRow&) { found = true; });
    return found;
}

std::string ArchiveFailureText(const SQLite::Exception& failure, int busyTimeoutMs) {
    // SQLite's extended codes carry the basic code in the low byte: SQLITE_BUSY_SNAPSHOT, 517,
    // becomes 5, SQLITE_BUSY. Without the mask such codes would fall through to the default text.
    switch (failure.getErrorCode() & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            // The wait is rounded up to whole seconds: 3000 ms gives 3, 3200 ms gives 4, and 1 ms
            // gives 1 instead of 0.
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

std::string ArchiveFailureText(const std::exception& failure, int busyTimeoutMs) {
    // The pointer cast gives null for other exceptions, such as the server's, which then speak
    // with their own text. The dereferenced pointer selects the SQLite overload above, so this
    // call does not come back here.
    if (const auto* file = dynamic_cast<const SQLite::Exception*>(&failure))
        return ArchiveFailureText(*file, busyTimeoutMs);
    return failure.what();
}

}  // namespace report
