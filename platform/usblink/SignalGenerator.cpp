/*
 * Synthesises one signal segment sample by sample. The constructor turns the segment into a table
 * of harmonic amplitudes scaled to the wanted level; Generate then calls NextValue, which picks
 * the frequency of the moment, sums the harmonics at the current phase and moves the phase on.
 * Noise and silence bypass the table and the phase.
 */
#include "SignalGenerator.h"

#include <array>
#include <cmath>
#include <numbers>

#include "UnitStream.h"

namespace usblink {
namespace {

constexpr double kFullScale = 32767.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A voice's harmonics that matter lie below this.
constexpr double kVoiceTopHz = 5000.0;

struct Formant {
    double frequencyHz, bandwidthHz;
};

std::array<Formant, 3> FormantsOf(VowelSound vowel) {
    switch (vowel) {
        case VowelSound::A:
            return {{{700, 110}, {1220, 120}, {2600, 160}}};
        case VowelSound::O:
            return {{{500, 90}, {850, 100}, {2500, 150}}};
        case VowelSound::U:
            return {{{320, 70}, {800, 90}, {2300, 150}}};
        case VowelSound::I:
            return {{{280, 70}, {2250, 140}, {2900, 180}}};
        case VowelSound::E:
            return {{{500, 90}, {1800, 120}, {2500, 160}}};
        case VowelSound::Y:
            return {{{300, 70}, {1500, 110}, {2400, 160}}};
    }
    return {};
}

// Gain of the vocal tract at `f`: three resonances in a row.
double TractGain(const std::array<Formant, 3>& formants, double f) {
    double gain = 1.0;
    for (const auto& [centre, width] : formants) {
        const double ratio = f / centre;
        // At its centre a resonance multiplies the gain by centre / width, so 700 / 110 gives
        // about 6.4; far below the centre the factor nears 1.
        gain /= std::hypot(1.0 - ratio * ratio, f * width / (centre * centre));
    }
    return gain;
}

std::vector<double> PartialsOf(const SignalSegment& segment) {
    std::vector<double> partials;
    if (segment.kind == SignalKind::Vowel) {
        const auto formants = FormantsOf(segment.vowel);
        // The pitch must be above zero or the loop would not end. 200 Hz gives 24 partials, the
        // last at 4800 Hz.
        for (int k = 1; k * segment.frequencyHz < kVoiceTopHz; ++k)
            partials.push_back(TractGain(formants, k * segment.frequencyHz) / k);
    } else {
        for (int k = 1; k <= segment.harmonics + 1; ++k) partials.push_back(1.0 / k);
    }
    return partials;
}

}  // namespace

SignalGenerator::SignalGenerator(const SignalSegment& segment, uint32_t seed)
    : segment_(segment), random_(seed) {
    const double peak = kFullScale * std::pow(10.0, segment.levelDb / 20.0);
    noiseRms_ = peak / std::numbers::sqrt2;
    partials_ = PartialsOf(segment);
    // A sum of sines has the RMS sqrt(sum of squares / 2). Amplitudes 1 and 0.5 have power 1.25
    // and become 0.894 and 0.447 of `peak`, whose squares add up to peak squared again.
    double power = 0.0;
    for (double amplitude : partials_) power += amplitude * amplitude;
    // Scaled so the whole series has the RMS of a sine of peak `peak`.
    if (power > 0)
        for (double& amplitude : partials_) amplitude *= peak / std::sqrt(power);
    const double sweepSeconds = segment.durationSeconds.value_or(1.0);
    // An endless sweep starts over every second; the minimum of 1 keeps the modulo in NextValue
    // from dividing by zero.
    sweepLength_ = std::max<uint64_t>(1, std::llround(sweepSeconds * kUnitSampleRate));
}

void SignalGenerator::Generate(int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) out[i] = ClipToSample(NextValue());
}

double SignalGenerator::NextValue() {
    double frequency = segment_.frequencyHz;
    switch (segment_.kind) {
        case SignalKind::Silence:
            return 0.0;
        case SignalKind::Noise:
            return noiseRms_ * gauss_(random_);
        case SignalKind::Sweep: {
            const double along = static_cast<double>(index_++ % sweepLength_) / sweepLength_;
            frequency += (segment_.endFrequencyHz - segment_.frequencyHz) * along;
            break;
        }
        case SignalKind::Tone:
        case SignalKind::Vowel:
            break;
    }
    const double value = HarmonicValue(frequency);
    // Adding up phase, not multiplying frequency by time, keeps a sweep free of jumps. Wrapping at
    // a full turn changes nothing, as the harmonics are whole multiples.
    phase_ = std::fmod(phase_ + kTwoPi * frequency / kUnitSampleRate, kTwoPi);
    return value;
}

double SignalGenerator::HarmonicValue(double frequencyHz) const {
    double value = 0.0;
    for (size_t k = 1; k <= partials_.size(); ++k) {
        // Harmonics from half the sample rate up would fold back as false tones.
        if (k * frequencyHz >= kUnitSampleRate / 2) break;
        value += partials_[k - 1] * std::sin(k * phase_);
    }
    return value;
}

}  // namespace usblink
