/*
 * Plays back queued counts as if a device had measured them, with constant sample values. Each
 * read first notes itself and runs the callback, then takes its count under the lock.
 */
#include "support/ScriptedMeasureSource.h"

#include <algorithm>
#include <string>

namespace hosttest {

// Runs before Take locks the queues, so onRead fires while the count of this read is still queued.
void ScriptedMeasureSource::Noted(const char* name) {
    log_.Note(std::string("read:") + name);
    if (onRead) onRead(++reads_);
}

template <class T>
uint32_t ScriptedMeasureSource::Take(const char* name, std::deque<uint32_t>& queue, T* buffer,
                                     uint32_t max) {
    Noted(name);
    uint32_t n = 0;
    {
        std::lock_guard guard(lock_);
        if (!queue.empty()) {
            // A count is used up whole: 100 queued with max 64 answers 64, and the other 36 are
            // not carried over.
            n = std::min(queue.front(), max);
            queue.pop_front();
        }
    }
    std::fill(buffer, buffer + n, T(-20));
    return n;
}

uint32_t ScriptedMeasureSource::ReadADCData(int16_t* buffer, uint32_t max) {
    return Take("ADC", queues_.adc, buffer, max);
}
uint32_t ScriptedMeasureSource::ReadAmplitudeData(double* buffer, uint32_t max) {
    return Take("Amplitude", queues_.amplitude, buffer, max);
}
uint32_t ScriptedMeasureSource::ReadFreqData(double* buffer, uint32_t max) {
    return Take("Freq", queues_.freq, buffer, max);
}
uint32_t ScriptedMeasureSource::ReadF0Data(double* buffer, uint32_t max) {
    return Take("F0", queues_.f0, buffer, max);
}
void ScriptedMeasureSource::ReadSpectre(double* buffer) {
    Noted("Spectre");
    // There is no max here: the buffer must have room for 65 values.
    std::fill(buffer, buffer + 65, -80.0);
}

}  // namespace hosttest
