#pragma once
// Signals at the unit's rate for the signal-check tests.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace voxmenu::testing {

inline constexpr double kUnitRate = 23437.5;

inline std::vector<int16_t> Sine(double amplitude, double seconds, double hz = 200.0) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kUnitRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / kUnitRate)));
    return samples;
}

// Gaussian room noise of the given RMS, the same every run.
inline std::vector<int16_t> Noise(double rms, double seconds) {
    std::mt19937 random(7);
    std::normal_distribution<double> normal(0.0, rms);
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kUnitRate));
    for (auto& sample : samples) sample = static_cast<int16_t>(std::lround(normal(random)));
    return samples;
}

}  // namespace voxmenu::testing
