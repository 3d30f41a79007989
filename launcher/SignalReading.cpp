/*
 * Feeds the same samples to two analysers that differ in pitch method. Level and frequency come
 * from the first alone, and a row without F0 leaves the previous pitch standing.
 */
#include "SignalReading.h"

#include <cstdlib>

#include "SignalCalibration.h"

namespace voxmenu {
namespace {
// Half a second of the unit's samples keeps a clip in sight.
constexpr size_t kClipHoldSamples = 11719;
}  // namespace

SignalReading::SignalReading() { precise_.SetPitchMethod(driver::PitchMethod::Precise); }

void SignalReading::Feed(const int16_t* samples, size_t count) {
    rule_.Feed(samples, count, [this](const driver::MeasureRow& row) {
        values_.levelDb = row.loudness;
        values_.frequency = row.frequency;
        if (row.hasF0) values_.rulePitch = row.f0;
    });
    precise_.Feed(samples, count, [this](const driver::MeasureRow& row) {
        if (row.hasF0) values_.precisePitch = row.f0;
    });
    for (size_t i = 0; i < count; ++i) {
        // The counter starts at SIZE_MAX, meaning no clip so far, and stops there; wrapping to 0
        // would look like a fresh clip.
        if (std::abs(samples[i]) >= kClipSample)
            samplesSinceClip_ = 0;
        else if (samplesSinceClip_ != SIZE_MAX)
            ++samplesSinceClip_;
    }
    values_.clipping = samplesSinceClip_ < kClipHoldSamples;
}

}  // namespace voxmenu
