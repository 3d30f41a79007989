#pragma once
// Measurements the signal tests make on 16-bit samples.
#include <cmath>
#include <cstdint>
#include <vector>

// Frequency from the first and last rising zero crossing, interpolated.
inline double ZeroCrossingFrequency(const std::vector<int16_t>& s, double rate, size_t from = 0,
                                    size_t to = 0) {
    if (to == 0 || to > s.size()) to = s.size();
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            const double at = (i - 1) + double(-s[i - 1]) / (s[i] - s[i - 1]);
            if (first < 0)
                first = at;
            else
                ++crossings;
            last = at;
        }
    }
    return crossings > 0 ? crossings * rate / (last - first) : 0.0;
}

// The driver's block level: mean absolute value against 20800, in dB.
inline double MeanAbsLevelDb(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += std::abs(int(s[i]));
    return 20 * std::log10(std::max(sum / (to - from) / 20800.0, 1e-9));
}

// Amplitude of the component at `frequency` (Goertzel over the whole span).
inline double AmplitudeAt(const std::vector<int16_t>& s, double frequency, double rate) {
    const double w = 2 * 3.14159265358979323846 * frequency / rate;
    double re = 0, im = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        re += s[i] * std::cos(w * i);
        im -= s[i] * std::sin(w * i);
    }
    return 2 * std::hypot(re, im) / s.size();
}

inline double RmsOf(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / (to - from));
}
