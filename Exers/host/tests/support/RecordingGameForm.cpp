#include "support/RecordingGameForm.h"

namespace hosttest {

void RecordingGameForm::Note(const char* operation, int32_t count) {
    log.Note(std::string(operation) + ":" + std::to_string(count));
}

void RecordingGameForm::RunExercise(int32_t buttons, int16_t keys, const std::string& helpPage) {
    runs.push_back({buttons, keys, helpPage});
}

void RecordingGameForm::AddAmplitudeData(const double* values, int32_t count) {
    Note("Amplitude", count);
    TGameForm::AddAmplitudeData(values, count);
}

void RecordingGameForm::AddFreqData(const double*, int32_t count) { Note("Freq", count); }
void RecordingGameForm::AddF0Data(const double*, int32_t count) { Note("F0", count); }
void RecordingGameForm::AddSpectre(const double*, int32_t count) { Note("Spectre", count); }
void RecordingGameForm::AddADCData(const int16_t*, int32_t count) { Note("ADC", count); }

}  // namespace hosttest
