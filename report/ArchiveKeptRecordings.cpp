/*
 * Lists, loads and deletes the recordings kept with lessons, through the archive's own SQL
 * connection. The listing gives the ids by which Contours and Samples then fetch the bulky data
 * from kept_recording_data. Each of these operations asks Kept() first and gives an empty result
 * or 0 for an archive whose schema is too old, so its SQL never runs there.
 */
#include "ArchiveKeptRecordings.h"

#include "KeptRecordingBytes.h"

namespace report {
namespace {

constexpr int kFirstVersionWithRecordings = 4;

}  // namespace

bool ArchiveKeptRecordings::Kept() {
    return archive_.SchemaVersion() >= kFirstVersionWithRecordings;
}

std::vector<KeptRecordingInfo> ArchiveKeptRecordings::Recordings(const std::string& learnerKey) {
    std::vector<KeptRecordingInfo> recordings;
    if (!Kept()) return recordings;
    // Lesson id and position break ties, so lessons with the same time don't mix their recordings.
    archive_.Sql().Query(
        std::string("SELECT ") + kKeptRecordingColumns + " " + kKeptRecordingTables +
            " WHERE learner_key = $1 ORDER BY date_time, lessons.id, position",
        {learnerKey}, [&](const SqlRow& row) { recordings.push_back(KeptRecordingInfoOf(row)); });
    return recordings;
}

std::optional<KeptContours> ArchiveKeptRecordings::Contours(int64_t id) {
    std::optional<KeptContours> contours;
    if (!Kept()) return contours;
    archive_.Sql().Query(
        "SELECT step_ms, pitch_hz, loudness_db FROM kept_recordings "
        "JOIN kept_recording_data ON recording_id = id WHERE id = $1",
        {id}, [&](const SqlRow& row) {
            // Runs once per row found; for an unknown id it doesn't run, and the result stays
            // empty.
            contours = KeptContours{ArchivedNumber(row.Text(0)), UnpackContour(row.Bytes(1)),
                                    UnpackContour(row.Bytes(2))};
        });
    return contours;
}

std::optional<std::vector<int16_t>> ArchiveKeptRecordings::Samples(int64_t id) {
    std::optional<std::string> flac;
    if (!Kept()) return std::nullopt;
    archive_.Sql().Query("SELECT samples_flac FROM kept_recording_data WHERE recording_id = $1",
                         {id}, [&](const SqlRow& row) { flac = row.Bytes(0); });
    if (!flac) return std::nullopt;
    return DecodeFlac(*flac);
}

int ArchiveKeptRecordings::RemoveKeptBefore(const std::string& learnerKey,
                                            const std::string& time) {
    if (!Kept()) return 0;
    // The count and both deletes share this selection and its two parameters, so they mean the
    // same rows. The comparison is strict: a lesson exactly at the given time keeps its
    // recordings.
    constexpr const char* kOlder =
        "SELECT kept_recordings.id FROM kept_recordings JOIN lessons "
        "ON lessons.id = kept_recordings.lesson_id WHERE learner_key = $1 AND date_time < $2";
    // Begun before the count, so that the number returned belongs to the same transaction as the
    // deletes.
    SqlTransaction transaction(archive_.Sql(), SqlLock::Write);
    int removed = 0;
    archive_.Sql().Query(std::string("SELECT count(*) FROM (") + kOlder + ") AS older",
                         {learnerKey, time},
                         [&](const SqlRow& row) { removed = static_cast<int>(row.Int(0)); });
    // The data rows must go first: their ids are found through kept_recordings, and once those
    // rows are deleted the selection is empty and the data would stay behind.
    archive_.Sql().Execute(
        std::string("DELETE FROM kept_recording_data WHERE recording_id IN (") + kOlder + ")",
        {learnerKey, time});
    archive_.Sql().Execute(std::string("DELETE FROM kept_recordings WHERE id IN (") + kOlder + ")",
                           {learnerKey, time});
    transaction.Commit();
    return removed;
}

}  // namespace report
