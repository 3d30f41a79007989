#pragma once
// An exercise window for host tests: it notes every batch the polling
// thread hands it and every RunExercise call, without showing itself.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "support/EventLog.h"

namespace hosttest {

struct RunCall {
    int32_t buttons;
    int16_t keys;
    std::string helpPage;
};

class RecordingGameForm : public TGameForm {
public:
    // Batches as "Amplitude:2" (operation and count), in arrival order.
    EventLog log;
    std::vector<RunCall> runs;

    void RunExercise(int32_t buttons, int16_t keys, const std::string& helpPage) override;

protected:
    // Polling thread: each batch is noted; only the loudness is kept.
    bool OnPollingLoudnessBatch(const double* values, int32_t count) override;
    bool OnPollingFrequencyBatch(const double* values, int32_t count) override;
    bool OnPollingPitchBatch(const double* values, int32_t count) override;
    bool OnPollingSpectrumBatch(const double* values, int32_t count) override;
    bool OnPollingSamplesBatch(const int16_t* values, int32_t count) override;

private:
    // Notes the batch; false: the base does not keep it.
    bool NoteOnly(const char* operation, int32_t count);
};

}  // namespace hosttest
