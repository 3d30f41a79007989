#pragma once
// The lesson archive: every saved lesson with its header fields and records,
// kept across lessons so that progress can be followed; "history.db" beside
// "user_data", or the centre's server. One versioned schema on both; opening
// creates it and brings an older one up to date. Each object is one
// connection; the file throws SQLite::Exception on a database error, the
// server ArchiveServerError.
#include <SQLiteCpp/Exception.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AcceptedTuning.h"
#include "ArchiveSql.h"
#include "KeptRecording.h"

namespace report {

struct ArchivedRecord {
    std::string exercise;
    std::string minutes;
    std::string fullText;
    std::string note;
    bool control = false;
    int exerciseType = -1;  // -1: written without the side table
    std::string values;     // JSON of the numbers behind the text; empty when none
    AcceptedTuning tuning;  // the dialogs' values when the record was written
};

// A recording kept with a lesson, whole, as saving and sending carry it.
struct ArchivedRecording {
    KeptRecordingInfo info;  // id, lesson key and time, stored bytes: the archive's
    double stepMs = 0;
    std::string flac;   // the samples (KeptRecordingBytes)
    std::string pitch;  // float32 contours (KeptRecordingBytes)
    std::string loudness;
};

struct ArchivedLesson {
    // Identifies the lesson across saves, report program copies and
    // workstations: the id of the archive it was first kept in, then its time.
    std::string key;
    std::string dateTime;  // local, ISO 8601
    std::string learner;
    std::string group;
    std::string teacher;
    std::string reportPath;  // empty when only the results were saved
    std::vector<ArchivedRecord> records;
    std::string workstation;  // "login@computer" that saved it; empty before it was kept
    // Nothing: a save that leaves the recordings kept with the lesson as they are.
    std::optional<std::vector<ArchivedRecording>> recordings = std::nullopt;
};

struct LearnerEntry {
    std::string key;   // LearnerKey of the name
    std::string name;  // as written at the learner's latest lesson
    int lessons = 0;
};

// What the archive remembers of one learner: the values accepted last, each
// from the latest lesson in which its dialog was accepted.
struct RememberedTuning {
    std::optional<AcceptedVoiceRange> voiceRange;
    std::string voiceRangeDate;  // local ISO 8601 time of that lesson
    std::optional<AcceptedControlSound> controlSound;
    std::string controlSoundDate;
};

// The summary columns of a kept recording (neither samples nor contours) and
// the tables they come from: KeptRecordingInfoOf reads such a row.
inline constexpr const char* kKeptRecordingColumns =
    "kept_recordings.id, lesson_key, date_time, exercise, label, box, sample_rate, "
    "sample_count, stored_bytes, loudness_threshold_db, voice_low, voice_high";
inline constexpr int kKeptRecordingColumnCount = 12;
inline constexpr const char* kKeptRecordingTables =
    "FROM kept_recordings JOIN lessons ON lessons.id = kept_recordings.lesson_id";
KeptRecordingInfo KeptRecordingInfoOf(const SqlRow& row);
// A DOUBLE PRECISION column read as text, on either engine.
double ArchivedNumber(const std::string& text);

// The learner field compared without regard to case and spacing.
std::string LearnerKey(std::string_view name);

class LessonArchive {
public:
    static constexpr const char* kFileName = "history.db";
    static constexpr int kSchemaVersion = 4;
    // Another report program may be archiving at the same moment.
    static constexpr int kBusyTimeoutMs = 3000;

    explicit LessonArchive(const std::string& path, int busyTimeoutMs = kBusyTimeoutMs);
    // An existing archive only looked at: neither created nor migrated, no
    // write lock taken (the launcher, the tuning dialogs).
    static LessonArchive OpenForReading(const std::string& path, int busyTimeoutMs);
    // Any connection, its schema brought to `version` (older ones in tests only).
    explicit LessonArchive(std::unique_ptr<ArchiveSql> sql, int version = kSchemaVersion);

    // Adds the lesson, or replaces what an earlier save of it stored; a
    // report path already kept stays when this save has none.
    void Store(const ArchivedLesson& lesson);
    // The recordings kept with one lesson, samples and contours included
    // (for sending it on); empty in an archive from before they were kept.
    std::vector<ArchivedRecording> RecordingsOf(const std::string& lessonKey);

    std::vector<LearnerEntry> Learners();
    // The lessons of one learner (by LearnerKey), or of all for an empty key,
    // oldest first, with their records.
    std::vector<ArchivedLesson> Lessons(const std::string& learnerKey);
    // Nothing for an unknown learner or an archive from before the tuning was kept.
    RememberedTuning Remembered(const std::string& learnerKey);
    std::optional<ArchivedLesson> Lesson(const std::string& lessonKey);
    bool Has(const std::string& lessonKey);
    int SchemaVersion();
    // The id this archive gives the lessons first kept in it.
    std::string OriginId();
    ArchiveSql& Sql() { return *sql_; }
    // The connection handed on; the archive is of no use afterwards.
    std::unique_ptr<ArchiveSql> TakeSql() { return std::move(sql_); }

private:
    void Migrate(int version);
    std::vector<ArchivedLesson> Select(const std::string& where, const SqlValues& values);

    std::unique_ptr<ArchiveSql> sql_;
};

// What went wrong, in Russian, for the teacher.
std::string ArchiveFailureText(const SQLite::Exception& failure, int busyTimeoutMs);
// The same for the file or the server.
std::string ArchiveFailureText(const std::exception& failure, int busyTimeoutMs);

}  // namespace report
