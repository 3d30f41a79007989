/*
 * Passes each read on to the driver function of the same name and turns its count parameter into a
 * return value. Waiting depends on the route: the driver source picks one of two driver waits, the
 * base class merely sleeps.
 */
#include "host/MeasureSource.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "driver/OrvenaSoundProcessor.h"

namespace vox {

uint32_t DriverMeasureSource::ReadADCData(int16_t* buffer, uint32_t max) {
    // Starts at 0, so a driver call that leaves it alone counts as no values.
    uint32_t count = 0;
    ::ReadADCData(buffer, max, &count);
    return count;
}

uint32_t DriverMeasureSource::ReadAmplitudeData(double* buffer, uint32_t max) {
    uint32_t count = 0;
    ::ReadAmplitudeData(buffer, max, &count);
    return count;
}

uint32_t DriverMeasureSource::ReadFreqData(double* buffer, uint32_t max) {
    uint32_t count = 0;
    ::ReadFreqData(buffer, max, &count);
    return count;
}

uint32_t DriverMeasureSource::ReadF0Data(double* buffer, uint32_t max) {
    uint32_t count = 0;
    ::ReadF0Data(buffer, max, &count);
    return count;
}

void DriverMeasureSource::ReadSpectre(double* buffer) { ::ReadSpectre(buffer); }

void MeasureSource::WaitForValues(int pauseMs, Route) {
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
}

void DriverMeasureSource::WaitForValues(int, Route route) {
    // One raw-sample step is enough for the shorter wait: kSamplesLoudness waits with the 20 ms
    // bound, kPitchLoudness with 60 ms.
    const bool samples = std::any_of(route.begin(), route.end(), [](const RouteStep& step) {
        return step.measure == Measure::RawSamples;
    });
    if (samples) {
        ::WaitForValues(kSampleWakeBoundMs);
    } else {
        ::WaitForMeasures(kMeasureWakeBoundMs);
    }
}

}  // namespace vox
