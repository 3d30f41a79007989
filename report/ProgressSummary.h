#pragma once
// A one-page progress summary of one learner as an RTF document (UTF-8 here,
// written in Windows-1251 by WriteReportFile): the lessons, the exercises and
// the trend of each in one sentence, for a review or for parents; with kept
// recordings, their list and the first and the last one's contour.
#include <optional>
#include <string>
#include <vector>

#include "ContourCompare.h"
#include "KeptRecording.h"
#include "LessonArchive.h"

namespace report {

// At most this many lessons are listed (the latest), so the page stays one.
constexpr size_t kSummaryLessonLines = 12;

// The recordings kept with the summary's lessons, oldest first, and the
// contour pictures of the first and the last of them (PNG).
struct SummaryRecordings {
    std::vector<KeptRecordingInfo> kept;
    std::optional<ContourPng> first;
    std::optional<ContourPng> last;
};

// Reads the summaries of the learner's recordings, and the contours of only
// the two that are drawn.
SummaryRecordings SummaryRecordingsOf(KeptRecordingSource& source, const std::string& learnerKey,
                                      const std::vector<ArchivedLesson>& lessons);

// Without recordings the summary is as it always was.
std::string BuildProgressSummary(const std::vector<ArchivedLesson>& lessons,
                                 const std::string& today,
                                 const SummaryRecordings& recordings = {});

}  // namespace report
