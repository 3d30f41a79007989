#pragma once
// A recorded sound file as the unit would have sampled it: one channel of
// signed 16-bit samples at 23437.5 per second.
#include <cstdint>
#include <string>
#include <vector>

namespace measuredump {

constexpr double kUnitRate = 23437.5;

struct LoadedSignal {
    std::vector<int16_t> samples;
    std::string error;  // for the user; empty on success
};

// Reads any file libsndfile knows, mixes its channels and resamples.
LoadedSignal LoadAtUnitRate(const std::string& path);

// Mono float samples (full scale 1.0) at rate, resampled to the unit's rate
// and converted to 16 bits with clipping.
std::vector<int16_t> ToUnitRate(const std::vector<float>& mono, double rate);

}  // namespace measuredump
