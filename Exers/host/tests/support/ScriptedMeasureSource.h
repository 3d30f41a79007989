#pragma once
// A measure source for host tests: each read answers the next count queued
// for its measure (0 once the queue is empty) and notes "read:Amplitude" in
// the log it is given.
#include <deque>
#include <functional>
#include <mutex>

#include "host/MeasureSource.h"
#include "support/EventLog.h"

namespace hosttest {

// Counts the reads of each measure answer, in turn.
struct PendingCounts {
    std::deque<uint32_t> adc = {}, amplitude = {}, freq = {}, f0 = {};
};

class ScriptedMeasureSource : public vox::MeasureSource {
public:
    explicit ScriptedMeasureSource(EventLog& log, PendingCounts pending = {})
        : log_(log), queues_(std::move(pending)) {}

    // Called after each read with its number (1, 2, ...), on the reading thread.
    std::function<void(int readNumber)> onRead;

    uint32_t ReadADCData(int16_t* buffer, uint32_t max) override;
    uint32_t ReadAmplitudeData(double* buffer, uint32_t max) override;
    uint32_t ReadFreqData(double* buffer, uint32_t max) override;
    uint32_t ReadF0Data(double* buffer, uint32_t max) override;
    void ReadSpectre(double* buffer) override;

private:
    template <class T>
    uint32_t Take(const char* name, std::deque<uint32_t>& queue, T* buffer, uint32_t max);

    void Noted(const char* name);

    EventLog& log_;
    int reads_ = 0;
    std::mutex lock_;
    PendingCounts queues_;
};

}  // namespace hosttest
