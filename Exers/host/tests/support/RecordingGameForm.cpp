/*
 * Turns what the polling thread delivers into text lines in a locked log, and RunExercise calls
 * into entries of runs. RunExercise does not call the base, so no window opens. Unlike log, runs
 * has no lock: read it on the thread that calls RunExercise, or after that thread is done.
 */
#include "support/RecordingGameForm.h"

namespace hosttest {

bool RecordingGameForm::NoteOnly(const char* operation, int32_t count) {
    log.Note(std::string(operation) + ":" + std::to_string(count));
    return false;
}

void RecordingGameForm::RunExercise(int32_t buttons, int16_t keys, const std::string& helpPage) {
    runs.push_back({buttons, keys, helpPage});
}

// Only the loudness reaches the base: the others are noted and dropped.
bool RecordingGameForm::OnPollingLoudnessBatch(const double*, int32_t count) {
    // The answer of NoteOnly is dropped on purpose: true lets the base keep the loudness.
    NoteOnly("Amplitude", count);
    return true;
}
bool RecordingGameForm::OnPollingFrequencyBatch(const double*, int32_t count) {
    return NoteOnly("Freq", count);
}
bool RecordingGameForm::OnPollingPitchBatch(const double*, int32_t count) {
    return NoteOnly("F0", count);
}
bool RecordingGameForm::OnPollingSpectrumBatch(const double*, int32_t count) {
    return NoteOnly("Spectre", count);
}
bool RecordingGameForm::OnPollingSamplesBatch(const int16_t*, int32_t count) {
    return NoteOnly("ADC", count);
}

}  // namespace hosttest
