/*
 * Builds 16-bit sample vectors that repeat exactly for the same arguments, since each random
 * generator is seeded from a parameter. Sine and Vowel compute in double and pass through Clip;
 * Square and Noise stay in integers and rely on arguments that already fit.
 */
#pragma once
// Synthesised test signals at the unit's rate.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace driver::testing {

// Samples per second. Sine and Square take periods in samples instead, so 220 Hz is a period of
// 23437.5 / 220, about 106.5.
constexpr double kRate = 23437.5;

// Limits before rounding, so the cast cannot wrap: 40000.0 becomes 32767.
inline int16_t Clip(double v) {
    return static_cast<int16_t>(std::lround(std::fmax(-32768.0, std::fmin(32767.0, v))));
}

// A sine of the given period in samples (need not be whole).
inline std::vector<int16_t> Sine(size_t count, double period, double amplitude,
                                 double phase = 0.0) {
    std::vector<int16_t> out(count);
    for (size_t n = 0; n < count; ++n) {
        out[n] = Clip(amplitude * std::sin(2 * std::numbers::pi * n / period + phase));
    }
    return out;
}

inline std::vector<int16_t> Square(size_t count, int period, int16_t amplitude) {
    std::vector<int16_t> out(count);
    for (size_t n = 0; n < count; ++n) {
        // An odd period gets the shorter half high: period 5 gives two high samples, then three
        // low.
        out[n] = (n % period) < static_cast<size_t>(period / 2) ? amplitude
                                                                : static_cast<int16_t>(-amplitude);
    }
    return out;
}

// A voiced sound: harmonics of f0 with falling strength, shaped by two
// formant-like peaks, plus a little noise.
inline std::vector<int16_t> Vowel(size_t count, double f0, double amplitude, unsigned seed = 7) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 0.01);
    std::vector<double> wave(count, 0.0);
    double peak = 0.0;
    // Harmonics stay below 5000 Hz: f0 = 220 sums 22 of them, the last at 4840.
    for (int h = 1; h * f0 < 5000; ++h) {
        const double f = h * f0;
        const double formants =
            1.0 / (1 + std::pow((f - 700) / 150, 2)) + 0.6 / (1 + std::pow((f - 1200) / 200, 2));
        const double weight = (1.0 / h + formants);
        for (size_t n = 0; n < count; ++n) {
            // The phase grows with h so that the harmonics do not all start together at zero.
            wave[n] += weight * std::sin(2 * std::numbers::pi * f * n / kRate + 0.3 * h);
        }
    }
    for (double v : wave) {
        peak = std::fmax(peak, std::fabs(v));
    }
    std::vector<int16_t> out(count);
    for (size_t n = 0; n < count; ++n) {
        // Scaling by the peak comes first, so the noise is relative to amplitude and may push a
        // crest slightly past it.
        out[n] = Clip(amplitude * (wave[n] / peak + noise(random)));
    }
    return out;
}

inline std::vector<int16_t> Noise(size_t count, int lowest, int highest, unsigned seed) {
    std::mt19937 random(seed);
    // Both bounds are inclusive and must fit 16 bits, as the cast below does not limit.
    std::uniform_int_distribution<int> pick(lowest, highest);
    std::vector<int16_t> out(count);
    for (auto& v : out) {
        v = static_cast<int16_t>(pick(random));
    }
    return out;
}

}  // namespace driver::testing
