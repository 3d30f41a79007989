/*
 * Builds sounds as vectors of float samples, reshapes them in place and finally turns them into
 * 16-bit values. Tone hands its work to Glide, while Noise and Silence share Glide's rule for
 * length: seconds times rate, cut down to whole samples, with a negative time giving an empty
 * signal. Mixing can push samples past 1, so Normalise belongs after it, before ToPcm clamps
 * whatever is still too loud. No state is kept between calls.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace kit {

// Twelve steps double the frequency: note 81 gives 880 Hz and note 57 gives 220 Hz.
double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

Signal Tone(double frequency, double seconds, const std::vector<float>& harmonics, double attack,
            double release, int rate) {
    return Glide([frequency](double) { return frequency; }, seconds, harmonics, attack, release,
                 rate);
}

Signal Glide(const std::function<double(double)>& frequencyAt, double seconds,
             const std::vector<float>& harmonics, double attack, double release, int rate) {
    const std::size_t count = static_cast<std::size_t>(std::max(0.0, seconds) * rate);
    Signal out(count, 0.0f);
    // At least one sample, so a ramp of zero seconds does not divide by zero below.
    const double attackSamples = std::max(1.0, attack * rate);
    const double releaseSamples = std::max(1.0, release * rate);
    double phase = 0.0;  // in turns, accumulated so frequency changes stay smooth
    for (std::size_t i = 0; i < count; ++i) {
        double value = 0.0;
        for (std::size_t h = 0; h < harmonics.size(); ++h) {
            value += harmonics[h] * std::sin(2.0 * std::numbers::pi * phase * (h + 1));
        }
        phase += frequencyAt(static_cast<double>(i) / rate) / rate;
        // Dropping whole turns keeps phase small and precise; harmonics are whole multiples, so
        // their sines do not change.
        phase -= std::floor(phase);
        // Linear ramps at both ends keep the note free of clicks.
        const double fromStart = static_cast<double>(i) / attackSamples;
        const double toEnd = static_cast<double>(count - i) / releaseSamples;
        const double envelope = std::min({1.0, fromStart, toEnd});
        out[i] = static_cast<float>(value * envelope);
    }
    return out;
}

Signal Noise(double seconds, double decayPerSecond, unsigned seed, int rate) {
    const std::size_t count = static_cast<std::size_t>(std::max(0.0, seconds) * rate);
    Signal out(count, 0.0f);
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = uniform(generator) * static_cast<float>(std::exp(-decayPerSecond * t));
    }
    return out;
}

Signal Silence(double seconds, int rate) {
    return Signal(static_cast<std::size_t>(std::max(0.0, seconds) * rate), 0.0f);
}

void Append(Signal& a, const Signal& b) { a.insert(a.end(), b.begin(), b.end()); }

void MixInto(Signal& a, const Signal& b, std::size_t offset, float gain) {
    // Grow first, so the loop stays in range. With 100 samples in a, offset 150 and 20 in b, a
    // becomes 170 long and samples 100 to 149 are silent.
    if (a.size() < offset + b.size()) {
        a.resize(offset + b.size(), 0.0f);
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        a[offset + i] += b[i] * gain;
    }
}

void Normalise(Signal& signal, float peak) {
    float loudest = 0.0f;
    for (const float sample : signal) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // An empty or silent signal has no peak to scale by.
    if (loudest <= 0.0f) {
        return;
    }
    const float gain = std::clamp(peak, 0.0f, 1.0f) / loudest;
    for (float& sample : signal) {
        sample *= gain;
    }
}

void LowPass(Signal& signal, double cutoffHz, int rate) {
    // The share of the gap to the input closed per sample: about 0.23 for 1000 Hz at rate 24000.
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / rate);
    double state = 0.0;
    for (float& sample : signal) {
        state += a * (sample - state);
        sample = static_cast<float>(state);
    }
}

void Pulse(Signal& signal, double pulseHz, double depth, int rate) {
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double wave = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * pulseHz * i / rate);
        signal[i] *= static_cast<float>(1.0 - depth * wave);
    }
}

std::vector<std::int16_t> ToPcm(const Signal& signal) {
    std::vector<std::int16_t> out(signal.size());
    std::transform(signal.begin(), signal.end(), out.begin(), [](float sample) {
        // Clamping comes before the cast, which could not hold larger values; -1 becomes -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

}  // namespace kit
