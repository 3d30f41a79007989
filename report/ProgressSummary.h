#pragma once
// A one-page progress summary of one learner as an RTF document (UTF-8 here,
// written in Windows-1251 by WriteReportFile): the lessons, the exercises and
// the trend of each in one sentence, for a review or for parents.
#include <string>
#include <vector>

#include "LessonArchive.h"

namespace report {

// At most this many lessons are listed (the latest), so the page stays one.
constexpr size_t kSummaryLessonLines = 12;

std::string BuildProgressSummary(const std::vector<ArchivedLesson>& lessons,
                                 const std::string& today);

}  // namespace report
