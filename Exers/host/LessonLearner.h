#pragma once
// The learner the teacher chose in the launcher for this lesson (SetLearner),
// and what the lesson archive beside the lesson database remembers of them.
// Without a choice the lesson runs as it always has. UI thread only.
#include <string>
#include <vector>

#include "framework/LessonServices.h"

namespace vox {

inline constexpr const char* kArchivePath = "sessreport\\history.db";
// Long enough for a report program that is archiving, short for a dialog.
inline constexpr int kArchiveReadTimeoutMs = 1000;

// An empty name: no learner chosen.
void SetLessonLearner(std::string name);
const std::string& LessonLearner();

// The report program's arguments: the chosen learner once after each
// choice, so that a name the teacher corrects in the report then stays.
std::vector<std::string> TakeReportProgramArguments();

// Nothing without a learner or without an archive; a damaged or locked one
// gives a short note instead.
LearnerMemory RememberedOfLearner();

}  // namespace vox
