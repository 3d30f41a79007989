#include "support/RecordingGameForm.h"

namespace hosttest {

void RecordingGameForm::Note(const char* operation, int32_t count) {
    log.Note(std::string(operation) + ":" + std::to_string(count));
}

void RecordingGameForm::RunExercise(int32_t buttons, int16_t keys, const std::string& helpPage) {
    runs.push_back({buttons, keys, helpPage});
}

bool RecordingGameForm::OnPollingLoudnessBatch(const double*, int32_t count) {
    Note("Amplitude", count);
    return true;
}

bool RecordingGameForm::OnPollingFrequencyBatch(const double*, int32_t count) {
    Note("Freq", count);
    return false;
}

bool RecordingGameForm::OnPollingPitchBatch(const double*, int32_t count) {
    Note("F0", count);
    return false;
}

bool RecordingGameForm::OnPollingSpectrumBatch(const double*, int32_t count) {
    Note("Spectre", count);
    return false;
}

bool RecordingGameForm::OnPollingSamplesBatch(const int16_t*, int32_t count) {
    Note("ADC", count);
    return false;
}

}  // namespace hosttest
