#include "SignalGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "UnitStream.h"

namespace usblink {
namespace {

constexpr double kFullScale = 32767.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// RMS of sum over k = 1..n+1 of (1/k) sin(k x), relative to one unit sine.
double HarmonicRmsFactor(int harmonics) {
    double power = 0.0;
    for (int k = 1; k <= harmonics + 1; ++k) power += 1.0 / (k * k);
    return std::sqrt(power);
}

}  // namespace

SignalGenerator::SignalGenerator(const SignalSegment& segment, uint32_t seed)
    : segment_(segment), random_(seed) {
    const double peak = kFullScale * std::pow(10.0, segment.levelDb / 20.0);
    amplitude_ = segment.kind == SignalKind::Noise ? peak / std::numbers::sqrt2
                                                   : peak / HarmonicRmsFactor(segment.harmonics);
    const double sweepSeconds = segment.durationSeconds.value_or(1.0);
    sweepLength_ = std::max<uint64_t>(1, std::llround(sweepSeconds * kUnitSampleRate));
}

void SignalGenerator::Generate(int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) out[i] = ClipToSample(NextValue());
}

double SignalGenerator::NextValue() {
    switch (segment_.kind) {
        case SignalKind::Silence: return 0.0;
        case SignalKind::Noise: return amplitude_ * gauss_(random_);
        case SignalKind::Tone: break;
        case SignalKind::Sweep: {
            const double along = static_cast<double>(index_ % sweepLength_) / sweepLength_;
            const double frequency = segment_.frequencyHz +
                                     (segment_.endFrequencyHz - segment_.frequencyHz) * along;
            const double value = ToneValue();
            phase_ = std::fmod(phase_ + kTwoPi * frequency / kUnitSampleRate, kTwoPi);
            ++index_;
            return value;
        }
    }
    const double value = ToneValue();
    phase_ = std::fmod(phase_ + kTwoPi * segment_.frequencyHz / kUnitSampleRate, kTwoPi);
    return value;
}

double SignalGenerator::ToneValue() {
    double value = 0.0;
    for (int k = 1; k <= segment_.harmonics + 1; ++k) {
        if (k * segment_.frequencyHz >= kUnitSampleRate / 2) break;
        value += std::sin(k * phase_) / k;
    }
    return amplitude_ * value;
}

}  // namespace usblink
