#pragma once
// The contours of the recordings kept in the lesson being reported, as
// pictures under the report's table.
#include <string>

#include "KeptRecording.h"

namespace report {

// For the lesson of that key as CollectLesson gives it (the archive puts its
// own id in front); empty when none of its recordings is in the source, so
// that the report stays as it was.
std::string ReportRecordingPictures(KeptRecordingSource& source, const std::string& learnerKey,
                                    const std::string& lessonKey);

}  // namespace report
