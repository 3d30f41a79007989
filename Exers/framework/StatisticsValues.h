#pragma once
// The numbers behind a statistics text as compact JSON, stored beside the
// text so that the lesson archive charts progress without reading Russian.
// Pure function; the window passes its counters as it saves them.
// Threads: any; the window calls it on the UI thread.
#include <string>

#include "framework/ExerStat.h"

namespace vox {

// {"kind":K,"thresholds":[...],"voiceRanges":[...]}: per used threshold its
// number, and as the kind counts them the successes and failures, the pauses,
// the longest exhalation in seconds and the control times; per voice range
// its bounds in Hz and its control times with their thresholds.
std::string StatisticsValues(int kind, const ExerStatFields& stat, const WaveStatList& waveStat);

}  // namespace vox
