#pragma once
// Pitch estimators scored on synthetic voices whose pitch is known: how many
// windows got a pitch, how many slipped by an octave, how far the rest lie.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "Pitch.h"
#include "Signals.h"

namespace driver::testing {

// Harmonics 1..count of f0 with the given strengths, plus white noise at
// snrDb below the tone (none when snrDb is 0), peak about `amplitude`.
inline std::vector<int16_t> Harmonic(size_t count, double f0, const std::vector<double>& strengths,
                                     double snrDb, unsigned seed, double amplitude = 12000) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
    std::vector<double> phases;
    for (size_t h = 0; h < strengths.size(); ++h) phases.push_back(phase(random));
    double power = 0;
    for (double s : strengths) power += s * s / 2;
    std::normal_distribution<double> noise(
        0.0, snrDb > 0 ? std::sqrt(power) * std::pow(10, -snrDb / 20) : 0.0);
    double total = 0;
    for (double s : strengths) total += s;
    std::vector<int16_t> out(count);
    for (size_t n = 0; n < count; ++n) {
        double v = 0;
        for (size_t h = 0; h < strengths.size(); ++h)
            v += strengths[h] *
                 std::sin(2 * std::numbers::pi * f0 * (h + 1) * n / kRate + phases[h]);
        out[n] = Clip(amplitude * (v + noise(random)) / total);
    }
    return out;
}

struct Score {
    int windows = 0, voiced = 0, octaveErrors = 0;
    double medianCents = 0;
};

// Every window of the signal through the estimator, against the known f0.
template <class Estimator>
Score Evaluate(const std::vector<int16_t>& signal, double f0, Estimator estimate) {
    Score score;
    std::vector<double> cents;
    for (size_t at = 0; at + driver::kPitchWindow <= signal.size(); at += driver::kPitchWindow) {
        ++score.windows;
        const double hz = estimate(signal.data() + at);
        if (hz == 0) continue;
        ++score.voiced;
        const double c = 1200 * std::log2(hz / f0);
        if (std::abs(c) > 600)
            ++score.octaveErrors;
        else
            cents.push_back(std::abs(c));
    }
    if (!cents.empty()) {
        std::sort(cents.begin(), cents.end());
        score.medianCents = cents[cents.size() / 2];
    }
    return score;
}

// The synthetic voices both estimators are judged on: pitch 100..400 Hz (one
// between two whole lags), breathy voices at 10 dB SNR, a dominant second
// harmonic, and white noise (f0 0: no pitch in it).
struct PitchSignal {
    const char* name;
    double f0;
    std::vector<double> strengths;
    double snrDb;
};

inline const std::vector<PitchSignal>& ReferenceSignals() {
    static const std::vector<double> voice = {1, 0.7, 0.5, 0.35, 0.25, 0.18, 0.12, 0.08};
    static const std::vector<PitchSignal> signals = {
        {"voice 100 Hz", 100, voice, 0},
        {"voice 200 Hz", 200, voice, 0},
        {"voice 217.3 Hz", 217.3, voice, 0},
        {"voice 300 Hz", 300, voice, 0},
        {"voice 400 Hz", 400, voice, 0},
        {"breathy voice 120 Hz, 10 dB SNR", 120, voice, 10},
        {"breathy voice 200 Hz, 10 dB SNR", 200, voice, 10},
        {"breathy voice 350 Hz, 10 dB SNR", 350, voice, 10},
        {"dominant 2nd harmonic 150 Hz", 150, {0.3, 1.0, 0.2}, 0},
        {"dominant 2nd harmonic 250 Hz", 250, {0.25, 1.0, 0.3, 0.1}, 0},
        {"dominant 2nd harmonic 110 Hz, faint fundamental", 110, {0.12, 1.0, 0.3}, 0},
        {"white noise", 0, {}, 0},
    };
    return signals;
}

// windows pitch windows of the signal.
inline std::vector<int16_t> Samples(const PitchSignal& signal, int windows, unsigned seed) {
    const size_t count = static_cast<size_t>(driver::kPitchWindow) * windows;
    if (signal.f0 > 0) return Harmonic(count, signal.f0, signal.strengths, signal.snrDb, seed);
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 4000);
    std::vector<int16_t> samples(count);
    for (auto& v : samples) v = Clip(noise(random));
    return samples;
}

}  // namespace driver::testing
