#pragma once
// The archive step of saving: the lesson in "user_data" copied into the
// lesson archive beside it, and with the centre's archive chosen, sent on to
// the server (held in the local outbox while it cannot be reached). The
// report is always written before this runs.
#include <optional>
#include <string>
#include <vector>

#include "ArchiveSettings.h"
#include "LessonArchive.h"
#include "ReportDatabase.h"

namespace report {

struct LessonHeader {
    std::string learner;
    std::string group;
    std::string teacher;
    std::string reportPath;  // empty when only the results are saved
    std::string now;         // local ISO 8601: the lesson's time when no record says it
};

// The lesson as the archive keeps it. Its key is the time the exercise
// library wrote the first record, so every save of one lesson finds the same
// archived lesson; rows without that time are keyed by the first record itself.
ArchivedLesson CollectLesson(const std::vector<StatRecord>& records,
                             const std::map<int32_t, StatValues>& values,
                             const LessonHeader& header);

// The recordings the teacher kept in the lesson of `databasePath`, in the
// order kept; none for a database from before them. Throws SQLite::Exception.
// A lesson of kept recordings alone is dated and keyed by the first of them.
std::vector<ArchivedRecording> ReadKeptRecordings(const std::string& databasePath,
                                                  std::string* firstKeptAt = nullptr);

// What the teacher is told after a save, in Russian.
struct ArchiveNotice {
    std::string text;
    bool heldForServer = false;  // kept here, to be sent to the server later
};

// Archives the lesson of `databasePath`, its records and kept recordings,
// into `archivePath` and, when the settings say so, the server. Nothing
// happens for an empty lesson.
std::optional<ArchiveNotice> ArchiveLessonTo(const ArchiveSettings& settings,
                                             const std::string& databasePath,
                                             const std::string& archivePath,
                                             const LessonHeader& header,
                                             int busyTimeoutMs = LessonArchive::kBusyTimeoutMs);

// The same for the local file only; answers what failed, or nothing.
std::optional<std::string> ArchiveLesson(const std::string& databasePath,
                                         const std::string& archivePath, const LessonHeader& header,
                                         int busyTimeoutMs = LessonArchive::kBusyTimeoutMs);

// A collected lesson (its key as CollectLesson gives it) kept in the local
// archive, given this archive's id and this workstation's name, then sent on.
// The teacher is told of a server away only when it is the first lesson held.
std::optional<ArchiveNotice> KeepLesson(ArchivedLesson lesson, const ArchiveSettings& settings,
                                        const std::string& archivePath, int busyTimeoutMs);

// At start: the lessons held while the server was away, sent now, and the
// connection kept for the save. Silent; answers how many were sent. Any thread.
int SendHeldLessons(const ArchiveSettings& settings, const std::string& archivePath,
                    int busyTimeoutMs = LessonArchive::kBusyTimeoutMs);

// "login@computer".
std::string WorkstationName();

}  // namespace report
