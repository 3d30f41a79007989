#pragma once
// The archive of one learner or of all, for a spreadsheet (CSV, one row per
// record, UTF-8 with a byte-order mark so that Cyrillic opens as such, one
// column per indicator the exported records have, named as the history's
// charts name it) and for other programs (JSON with the records' numbers as
// objects).
#include <string>
#include <vector>

#include "LessonArchive.h"

namespace report {

std::string ArchiveCsv(const std::vector<ArchivedLesson>& lessons);
std::string ArchiveJson(const std::vector<ArchivedLesson>& lessons);

}  // namespace report
