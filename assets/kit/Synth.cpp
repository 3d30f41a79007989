#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace kit {

double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

Signal Tone(double frequency, double seconds, const std::vector<float>& harmonics, double attack,
            double release, int rate) {
  const std::size_t count = static_cast<std::size_t>(std::max(0.0, seconds) * rate);
  Signal out(count, 0.0f);
  const double attackSamples = std::max(1.0, attack * rate);
  const double releaseSamples = std::max(1.0, release * rate);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double value = 0.0;
    for (std::size_t h = 0; h < harmonics.size(); ++h) {
      value += harmonics[h] * std::sin(2.0 * std::numbers::pi * frequency * (h + 1) * t);
    }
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
  if (loudest <= 0.0f) {
    return;
  }
  const float gain = std::clamp(peak, 0.0f, 1.0f) / loudest;
  for (float& sample : signal) {
    sample *= gain;
  }
}

std::vector<std::int16_t> ToPcm(const Signal& signal) {
  std::vector<std::int16_t> out(signal.size());
  std::transform(signal.begin(), signal.end(), out.begin(), [](float sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
  });
  return out;
}

}  // namespace kit
