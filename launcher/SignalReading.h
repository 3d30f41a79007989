#pragma once
// The live values of the signal check, computed from the unit's samples by
// the driver's own measure code: loudness on the unit's scale, the
// frequency measure, and the pitch by both estimators side by side.
#include <cstddef>
#include <cstdint>

#include "OfflineAnalyser.h"

namespace voxmenu {

struct SignalValues {
    double levelDb = -60.0;     // the unit's loudness, as the exercises see it
    double frequency = 0.0;     // Hz, 0 when too quiet
    double rulePitch = 0.0;     // Hz by the unit's rule, 0 when none
    double precisePitch = 0.0;  // Hz by the precise estimator
    bool clipping = false;      // a sample at full scale in the last half second
};

class SignalReading {
public:
    SignalReading();
    void Feed(const int16_t* samples, size_t count);
    const SignalValues& Values() const { return values_; }

private:
    driver::OfflineAnalyser rule_;
    driver::OfflineAnalyser precise_;
    SignalValues values_;
    size_t samplesSinceClip_ = SIZE_MAX;
};

}  // namespace voxmenu
