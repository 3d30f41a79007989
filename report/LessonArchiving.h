#pragma once
// The archive step of saving: the lesson in "user_data" copied into the
// lesson archive beside it. The report is always written before this runs.
#include <optional>
#include <string>
#include <vector>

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

// Archives the lesson of `databasePath` into `archivePath`. Nothing happens
// for an empty lesson. Answers what failed, in Russian, or nothing.
std::optional<std::string> ArchiveLesson(const std::string& databasePath,
                                         const std::string& archivePath, const LessonHeader& header,
                                         int busyTimeoutMs = LessonArchive::kBusyTimeoutMs);

}  // namespace report
