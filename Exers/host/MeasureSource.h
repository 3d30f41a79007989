#pragma once
// Where the polling thread reads the measures from: the driver's read
// functions, or a stand-in in tests. Each read drains what has accumulated.
#include <cstdint>

#include "host/MeasureRoute.h"

namespace vox {

class MeasureSource {
public:
    virtual ~MeasureSource() = default;
    // Each returns the number of values written (at most max).
    virtual uint32_t ReadADCData(int16_t* buffer, uint32_t max) = 0;
    virtual uint32_t ReadAmplitudeData(double* buffer, uint32_t max) = 0;
    virtual uint32_t ReadFreqData(double* buffer, uint32_t max) = 0;
    virtual uint32_t ReadF0Data(double* buffer, uint32_t max) = 0;
    // The latest 65-value spectrum.
    virtual void ReadSpectre(double* buffer) = 0;
    // After a pass along route that found nothing new: returns when more of
    // what it reads may be there. A source that cannot tell pauses pauseMs.
    virtual void WaitForValues(int pauseMs, Route route);
};

// The driver's read functions; their results are not examined, the thread
// has tested that the unit is open.
class DriverMeasureSource : public MeasureSource {
public:
    uint32_t ReadADCData(int16_t* buffer, uint32_t max) override;
    uint32_t ReadAmplitudeData(double* buffer, uint32_t max) override;
    uint32_t ReadFreqData(double* buffer, uint32_t max) override;
    uint32_t ReadF0Data(double* buffer, uint32_t max) override;
    void ReadSpectre(double* buffer) override;
    // Woken by the driver as soon as it has stored what the route reads: raw
    // samples come with every read from the unit, the measures once per
    // 1280 samples (a route of measures alone sleeps through the reads
    // between).
    void WaitForValues(int pauseMs, Route route) override;

    // The longest waits for the driver's wake-up: a stop or an end is seen
    // within them. Longer than the time between two wake-ups of a steady
    // stream (the virtual unit's 13.7 ms blocks, 54.6 ms per measure), so
    // that it does not wake the thread twice.
    static constexpr uint32_t kSampleWakeBoundMs = 20;
    static constexpr uint32_t kMeasureWakeBoundMs = 60;
};

}  // namespace vox
