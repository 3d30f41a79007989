/*
 * Stores one kept recording as a row of the lesson's database, with the samples as FLAC and the
 * contours as packed bytes. CreateKeptRecordingsTable must have succeeded before
 * InsertKeptRecording can work. Encoding comes before the transaction, so a failure there never
 * touches the database.
 */
#include "host/KeptRecordings.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <stdexcept>

#include "report/KeptRecordingBytes.h"

namespace vox {
namespace {

void BindBytes(SQLite::Statement& insert, int index, const std::string& bytes) {
    // This overload of bind copies the bytes, which the temporaries from PackContour need: they
    // are gone before exec runs.
    insert.bind(index, bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

void CreateKeptRecordingsTable(SQLite::Database& db) {
    // The trigger runs after each deleted min_stats row, but its WHEN holds only once no row is
    // left: deleting three records empties kept_recordings at the third.
    db.exec(
        "CREATE TABLE IF NOT EXISTS kept_recordings (id INTEGER PRIMARY KEY, written_at TEXT, "
        "exercise TEXT, label TEXT, box INTEGER, sample_rate INTEGER, sample_count INTEGER, "
        "step_ms REAL, loudness_threshold_db REAL, voice_low INTEGER, voice_high INTEGER, "
        "samples_flac BLOB, pitch_hz BLOB, loudness_db BLOB);"
        "CREATE TRIGGER IF NOT EXISTS kept_recordings_follow_min_stats AFTER DELETE ON min_stats "
        "WHEN NOT EXISTS (SELECT 1 FROM min_stats) BEGIN DELETE FROM kept_recordings; END;");
}

void InsertKeptRecording(SQLite::Database& db, const KeptRecordingDraft& draft,
                         const std::string& writtenAt) {
    if (draft.samples.empty()) throw std::runtime_error("в записи нет ни одного отсчёта");
    const std::string flac = report::EncodeFlac(draft.samples, draft.sampleRate);
    // Rolls back in its destructor unless commit was reached, so a throw from a bind or from exec
    // leaves no row.
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(
        db,
        "INSERT INTO kept_recordings (written_at, exercise, label, box, sample_rate, "
        "sample_count, step_ms, loudness_threshold_db, voice_low, voice_high, samples_flac, "
        "pitch_hz, loudness_db) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, writtenAt);
    insert.bind(2, draft.exercise);
    insert.bind(3, draft.label);
    insert.bind(4, draft.box);
    insert.bind(5, draft.sampleRate);
    insert.bind(6, static_cast<int64_t>(draft.samples.size()));
    insert.bind(7, draft.stepMs);
    insert.bind(8, draft.loudnessThresholdDb);
    insert.bind(9, draft.rangeLowHz);
    insert.bind(10, draft.rangeHighHz);
    BindBytes(insert, 11, flac);
    BindBytes(insert, 12, report::PackContour(draft.pitchHz));
    BindBytes(insert, 13, report::PackContour(draft.loudnessDb));
    insert.exec();
    transaction.commit();
}

}  // namespace vox
