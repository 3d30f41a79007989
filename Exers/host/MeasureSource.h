#pragma once
// Where the polling thread reads the measures from: the driver's read
// functions, or a stand-in in tests. Each read drains what has accumulated.
#include <cstdint>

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
    // After a pass that found nothing new: returns when more may be there.
    // A source that cannot tell pauses pauseMs.
    virtual void WaitForValues(int pauseMs);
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
    // Woken by the driver as soon as it has stored values.
    void WaitForValues(int pauseMs) override;

    // The longest wait for the driver's wake-up: a stop or an end is seen
    // within this. Longer than the virtual unit's 13.7 ms between blocks, so
    // a steady stream wakes the thread once per block, not twice.
    static constexpr uint32_t kWakeBoundMs = 20;
};

}  // namespace vox
