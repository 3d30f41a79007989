#pragma once
// Test and demonstration signals: tone with harmonics, sweep, sung vowel,
// noise, silence. A level is in dB against a full-scale sine by RMS, so a
// pure tone at L dB has the peak 32767 * 10^(L/20) and the driver's loudness
// reads about L.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace usblink {

enum class SignalKind { Silence, Tone, Sweep, Noise, Vowel };

// Vowels by their formants, as an adult sings them.
enum class VowelSound { A, O, U, I, E, Y };

struct SignalSegment {
    SignalKind kind = SignalKind::Silence;
    double frequencyHz = 0.0;     // tone, vowel (its pitch); start of a sweep
    double endFrequencyHz = 0.0;  // end of a sweep
    double levelDb = -10.0;
    int harmonics = 0;                      // overtones above the fundamental, k-th at 1/k
    std::optional<double> durationSeconds;  // nullopt: endless
    VowelSound vowel = VowelSound::A;
    bool operator==(const SignalSegment&) const = default;
};

class SignalGenerator {
public:
    explicit SignalGenerator(const SignalSegment& segment, uint32_t seed = 1);

    void Generate(int16_t* out, size_t count);

private:
    double NextValue();
    // The harmonic series at the current phase, for the given fundamental.
    double HarmonicValue(double frequencyHz) const;

    SignalSegment segment_;
    std::vector<double> partials_;  // amplitude of harmonic k + 1
    double noiseRms_ = 0.0;
    double phase_ = 0.0;
    uint64_t index_ = 0;
    uint64_t sweepLength_ = 1;
    std::mt19937 random_;
    std::normal_distribution<double> gauss_{0.0, 1.0};
};

}  // namespace usblink
