#pragma once
// Where the voice starts in a kept recording, so that two recordings can be
// laid over each other from the first sound rather than from the button.
#include <optional>
#include <vector>

#include "KeptRecording.h"

namespace report {

// The first step whose loudness rises above the threshold the window had when
// the recording was kept; for a recording drawn without loudness, the first
// step with a pitch. Nothing when the voice never starts.
std::optional<size_t> VoiceOnsetStep(const KeptContours& contours, double loudnessThresholdDb);

// The time of that step in milliseconds; 0 when the voice never starts, so
// that such a recording is shown from its beginning.
double VoiceOnsetMs(const KeptContours& contours, double loudnessThresholdDb);

}  // namespace report
