#pragma once
// The recordings the teacher kept during the lesson, in the lesson's own
// store beside the statistics records ("kept_recordings" in user_data), from
// where the report program takes them into the lesson archive with the
// lesson. Emptied with the statistics at the start of a lesson.
#include <SQLiteCpp/Database.h>

#include <string>

#include "framework/LessonServices.h"

namespace vox {

// Creates the table when missing, and the trigger that empties it when the
// last statistics record is deleted. Throws SQLite::Exception.
void CreateKeptRecordingsTable(SQLite::Database& db);
// The samples as FLAC and the contours as float32 (report/KeptRecordingBytes),
// in one transaction. Throws SQLite::Exception, or std::runtime_error when
// the samples cannot be encoded; then nothing is stored.
void InsertKeptRecording(SQLite::Database& db, const KeptRecordingDraft& draft,
                         const std::string& writtenAt);

}  // namespace vox
