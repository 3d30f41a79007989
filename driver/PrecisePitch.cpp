#include "PrecisePitch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "Pitch.h"

namespace driver {

namespace {

constexpr double kSampleRate = 23437.5;
constexpr int kLowestLag = kMinLag + 1;           // 937.5 Hz, as the rule
constexpr int kHighestLag = kMinLag + kLags - 2;  // 49.03 Hz
constexpr int kLastLag = kHighestLag + 1;         // one more for the parabola
// A dip under this counts as periodic; with no voice heard lately, a window
// whose deepest dip stays above the second is taken as noise. Speech gliding in pitch or starting
// a vowel inside the window keeps its dips well above the first.
constexpr double kDipThreshold = 0.15;
constexpr double kVoicingLimit = 0.45;
// Against a voice heard lately, a window as loud as that voice may keep its
// deepest dip up to the higher limit (a voice in noise), one kLimitRangeDb
// quieter (a fade, a breath) only up to the lower.
constexpr double kQuietLimit = 0.4;
constexpr double kLoudLimit = 0.55;
constexpr double kLimitRangeDb = 20.0;
// A dip at a fraction of the chosen lag, at most this much shallower, is the
// period: the chosen one is a multiple of it.
constexpr double kMultipleMargin = 0.1;
// A dip this shallow already is the period; only a shallower one may give
// way to a much deeper dip at twice its lag.
constexpr double kClearDip = 0.08;
// With no voice lately, a window under this mean square is silence (about
// -68 dB): a faint hum of the room is not a voice.
constexpr double kSilentPower = 150.0;
// Once a voice has been heard, the level is judged against it: a window
// under this share of the recent voice's mean square is not a voice (a
// pause's hum, a room's tail), however loud the microphone is set, but a
// quiet microphone's weaker syllables still are. The recent voice fades by
// this factor each window (about 3 dB a second), so a quieter voice later on
// is heard again. Under the converter's own noise nothing is a voice.
constexpr double kVoiceShare = 0.01;
constexpr double kVoiceFading = 0.93;
constexpr double kConverterPower = 4.0;

// The noise floor: the quietest recent window, rising by this factor each
// window (about 2 dB a second) so that it follows a noisier room. Noise
// raises a voice's dip to about the floor's share of the window's mean
// square: in a room whose floor is within kNoisyRoom of the recent voice
// (about 15 dB), a window whose floor share is at most kMostFloorShare may
// keep its deepest dip up to that share and a margin. The floor of short
// windows of noise is lower than their mean, hence the share's bound.
constexpr double kFloorRise = 1.05;
constexpr double kNoisyRoom = 0.03;
constexpr double kMostFloorShare = 0.6;
constexpr double kFloorMargin = 0.3;
constexpr double kNoisyLimit = 0.75;

// A period of the mains is hum, not a voice: no voice holds its pitch
// within a quarter tone of 50 or 60 Hz.
constexpr double kMainsHz[] = {50.0, 60.0};
constexpr double kMainsOctaves = 1.0 / 24;

// The samples around the value's instant must carry this share of the
// span's mean square: a voice that only starts or ends inside the span is
// not yet, or no longer, the voice at that instant.
constexpr int kCentreLength = 320;
constexpr int kCentreFrom = kPreciseInstant - kCentreLength / 2;
constexpr double kCentreShare = 0.2;

using Differences = std::array<double, kLastLag + 1>;

double Square(int16_t v) { return static_cast<double>(int32_t{v} * int32_t{v}); }

// The formants' ringing above a voice's first harmonics makes dips at
// fractions of the period that noise can deepen past the period's own: the
// samples read are smoothed first by two running sums of 8 (a 15-tap
// triangle: -2 dB at 800 Hz, -5 dB at 1200 Hz, nothing at 2930 Hz).
constexpr int kBox = 8;
constexpr int kSmoothShift = 6;  // the triangle's taps add up to 64
constexpr int kAnalysed = kPreciseSpan + kLastLag + 1;
using Segment = std::array<int16_t, kAnalysed>;

void Smooth(const int16_t* x, Segment& out) {
    static_assert(kAnalysed + 2 * (kBox - 1) <= kPitchWindow);
    std::array<int32_t, kAnalysed + kBox - 1> box;
    int32_t sum = 0;
    for (int k = 0; k < kBox; ++k) sum += x[k];
    for (size_t n = 0; n < box.size(); ++n) {
        box[n] = sum;
        sum += x[n + kBox] - x[n];
    }
    int32_t triangle = 0;
    for (int k = 0; k < kBox; ++k) triangle += box[k];
    for (int n = 0; n < kAnalysed; ++n) {
        out[n] = static_cast<int16_t>(triangle >> kSmoothShift);
        if (n + kBox < static_cast<int>(box.size())) triangle += box[n + kBox] - box[n];
    }
}

double MeanSquare(const int16_t* x, int count) {
    return static_cast<double>(DotProduct(x, x, count)) / count;
}

// One lag's difference relative to the energy of the two stretches it
// compares: a voice fading out or starting inside the span does not make
// long lags look more alike than the period.
double RelativeDifference(double e0, double eTau, double dot) {
    const double energy = e0 + eTau;
    return energy > 0.0 ? (energy - 2.0 * dot) / energy : 0.0;
}

// d'(tau) for tau = 0..kLastLag over the full span and over the second
// look's shorter one, in one pass: the shorter span's products are the
// first part of the full one's. d'(0) = 1.
void NormalisedDifferences(const int16_t* x, Differences& full, Differences& shorter) {
    constexpr int kRest = kPreciseSpan - kSecondLookSpan;
    const double shortE0 = static_cast<double>(DotProduct(x, x, kSecondLookSpan));
    const double fullE0 =
        shortE0 + static_cast<double>(DotProduct(x + kSecondLookSpan, x + kSecondLookSpan, kRest));
    double fullTau = fullE0, shortTau = shortE0, fullRunning = 0.0, shortRunning = 0.0;
    full[0] = shorter[0] = 1.0;
    for (int tau = 1; tau <= kLastLag; ++tau) {
        // Energies of x[tau .. tau + span), slid by one sample.
        fullTau += Square(x[tau + kPreciseSpan - 1]) - Square(x[tau - 1]);
        shortTau += Square(x[tau + kSecondLookSpan - 1]) - Square(x[tau - 1]);
        const double shortDot = static_cast<double>(DotProduct(x, x + tau, kSecondLookSpan));
        const double fullDot =
            shortDot +
            static_cast<double>(DotProduct(x + kSecondLookSpan, x + kSecondLookSpan + tau, kRest));
        const double d = RelativeDifference(fullE0, fullTau, fullDot);
        const double s = RelativeDifference(shortE0, shortTau, shortDot);
        fullRunning += d;
        shortRunning += s;
        full[tau] = fullRunning > 0.0 ? d * tau / fullRunning : 1.0;
        shorter[tau] = shortRunning > 0.0 ? s * tau / shortRunning : 1.0;
    }
}

// The bottom of the dip that starts at tau.
int DipBottom(const Differences& d, int tau) {
    while (tau < kHighestLag && d[tau + 1] < d[tau]) ++tau;
    return tau;
}

int DeepestLag(const Differences& d, int from, int to) {
    int best = from;
    for (int tau = from + 1; tau <= to; ++tau)
        if (d[tau] < d[best]) best = tau;
    return best;
}

bool IsDip(const Differences& d, int tau) { return d[tau] <= d[tau - 1] && d[tau] <= d[tau + 1]; }

// Voices seldom lie outside this band: a dip beyond it must be this much
// deeper per octave outside to win over a dip inside.
constexpr double kUsualLowHz = 80.0;
constexpr double kUsualHighHz = 600.0;
constexpr double kOutsideCost = 0.7;
constexpr int kLargestDivisor = 5;
constexpr int kReachPerLag = 25;

// How unlikely a voice at this lag is, in units of dip depth.
double Unusual(int tau) {
    const double hz = kSampleRate / tau;
    const double octaves = hz < kUsualLowHz    ? std::log2(kUsualLowHz / hz)
                           : hz > kUsualHighHz ? std::log2(hz / kUsualHighHz)
                                               : 0.0;
    return kOutsideCost * octaves;
}

// A dip near chosen / k (k = 2..5) nearly as deep as the chosen one: the
// period, which the threshold or the deepest dip passed over. The shortest
// such period wins.
int Submultiple(const Differences& d, int chosen) {
    for (int divisor = kLargestDivisor; divisor >= 2; --divisor) {
        const int near = (chosen + divisor / 2) / divisor;
        // A voice gliding or jittering moves its dips apart.
        const int reach = 2 + near / kReachPerLag;
        if (near - reach < kLowestLag) continue;
        const int bottom = DeepestLag(d, near - reach, near + reach);
        if (IsDip(d, bottom) &&
            d[bottom] + Unusual(bottom) < d[chosen] + Unusual(chosen) + kMultipleMargin)
            return bottom;
    }
    return chosen;
}

// A strong second harmonic makes a dip at half the period; the true period
// then shows a much deeper dip at twice the lag.
int Multiple(const Differences& d, int chosen) {
    const int twice = 2 * chosen;
    if (d[chosen] <= kClearDip || twice + 2 > kHighestLag) return chosen;
    const int bottom = DeepestLag(d, twice - 2, twice + 2);
    return d[bottom] < 0.5 * d[chosen] ? bottom : chosen;
}

// The dip chosen by threshold, or 0 when the window is not periodic.
int ChooseLag(const Differences& d, double voicingLimit) {
    for (int tau = kLowestLag; tau <= kHighestLag; ++tau)
        if (d[tau] < kDipThreshold) return Multiple(d, Submultiple(d, DipBottom(d, tau)));
    // Still falling at the range's end is no dip; a voice outside the usual
    // band must show a clearer period to count.
    const int deepest = DeepestLag(d, kLowestLag, kHighestLag);
    if (!IsDip(d, deepest)) return 0;
    const int chosen = Multiple(d, Submultiple(d, deepest));
    return d[chosen] + Unusual(chosen) < voicingLimit ? chosen : 0;
}

// Where the bottom of a parabola through a dip and its two neighbours lies,
// in samples from the dip (within half a sample).
double ParabolaShift(double before, double at, double after) {
    const double curvature = before - 2.0 * at + after;
    if (curvature <= 0.0) return 0.0;
    return std::fmax(-0.5, std::fmin(0.5, 0.5 * (before - after) / curvature));
}

// The chosen dip found again over a shorter span around the same instant: a
// voice gliding moves its period within the full span, and the value is
// the period at the instant. The full span has already told the octave.
constexpr int kFocusSpan = 384;
constexpr int kFocusFrom = (kPreciseSpan - kFocusSpan) / 2;
constexpr int kFocusReach = 2 + kLastLag / kReachPerLag;

double FocusedLag(const int16_t* x, const Differences& spanned, int chosen) {
    const int reach = 2 + chosen / kReachPerLag;
    const int from = std::max(kLowestLag, chosen - reach);
    const int to = std::min(kHighestLag, chosen + reach);
    const int16_t* focus = x + kFocusFrom;
    std::array<double, 2 * kFocusReach + 3> d;
    const double e0 = static_cast<double>(DotProduct(focus, focus, kFocusSpan));
    for (int tau = from - 1; tau <= to + 1; ++tau) {
        const double eTau = static_cast<double>(DotProduct(focus + tau, focus + tau, kFocusSpan));
        d[tau - from + 1] = RelativeDifference(
            e0, eTau, static_cast<double>(DotProduct(focus, focus + tau, kFocusSpan)));
    }
    int best = 1;
    for (int k = 2; k <= to - from + 1; ++k)
        if (d[k] < d[best]) best = k;
    // At the search's edge the period lies beyond it: keep the span's own.
    if (d[best] > d[best - 1] || d[best] > d[best + 1])
        return chosen + ParabolaShift(spanned[chosen - 1], spanned[chosen], spanned[chosen + 1]);
    return from - 1 + best + ParabolaShift(d[best - 1], d[best], d[best + 1]);
}

// A voice moves little from one window to the next: a period at a half, a
// third, ... of the previous window's clear one gives way to a dip at that
// multiple of its lag, near the previous period, when it is nearly as deep.
constexpr double kJumpOctaves = 0.6;
constexpr double kContinuityMargin = 0.05;

int Continued(const Differences& d, int chosen, double previous) {
    if (previous <= 0.0 || std::log2(previous / chosen) < kJumpOctaves) return chosen;
    for (int multiple = 2; multiple <= kLargestDivisor; ++multiple) {
        const int near = multiple * chosen;
        const int reach = 2 + near / kReachPerLag;
        if (near + reach > kHighestLag) return chosen;
        if (std::fabs(std::log2(near / previous)) >= kJumpOctaves) continue;
        const int bottom = DeepestLag(d, near - reach, near + reach);
        if (IsDip(d, bottom) && d[bottom] < d[chosen] + kContinuityMargin) return bottom;
    }
    return chosen;
}

bool IsMains(double hz) {
    return std::any_of(std::begin(kMainsHz), std::end(kMainsHz), [hz](double mains) {
        return std::fabs(std::log2(hz / mains)) < kMainsOctaves;
    });
}

}  // namespace

double PrecisePitch::Next(const int16_t* window) {
    static_assert(kLastLag + kPreciseSpan <= kPitchWindow && kSecondLookSpan < kPreciseSpan);
    const double power = MeanSquare(window, kPreciseSpan);
    voicePower_ *= kVoiceFading;
    floorPower_ = std::fmin(power, floorPower_ * kFloorRise);
    const double previousLag = clearLag_;
    clearLag_ = 0.0;
    if (power < QuietestVoice()) return 0.0;
    if (MeanSquare(window + kCentreFrom, kCentreLength) < kCentreShare * power) return 0.0;
    Segment smooth;
    Smooth(window, smooth);
    Differences full, shorter;
    NormalisedDifferences(smooth.data(), full, shorter);
    // A window without a clear dip over the full span gets a second look
    // over a shorter one: a vowel that starts inside the span, or a voice
    // gliding fast, still shows its period there.
    const Differences* d = &full;
    const double limit = VoicingLimit(power);
    int tau = ChooseLag(full, limit);
    if (tau == 0) {
        d = &shorter;
        tau = ChooseLag(shorter, limit);
    }
    if (tau == 0) return 0.0;
    const int chosen = tau;
    tau = Continued(*d, chosen, previousLag);
    const double lag =
        std::fmax(kLowestLag, std::fmin(kHighestLag, FocusedLag(smooth.data(), *d, tau)));
    const double hz = kSampleRate / lag;
    if (IsMains(hz)) return 0.0;
    voicePower_ = std::fmax(voicePower_, power);
    // A period kept from the previous window is not the next one's guide: a
    // voice that really leapt is followed a window later.
    if (tau == chosen && (*d)[tau] < kDipThreshold) clearLag_ = lag;
    return hz;
}

double PrecisePitch::QuietestVoice() const {
    if (voicePower_ < kSilentPower) return kSilentPower;
    return std::fmax(kConverterPower, kVoiceShare * voicePower_);
}

double PrecisePitch::VoicingLimit(double power) const {
    if (voicePower_ < kSilentPower) return kVoicingLimit;
    const double belowDb = -10.0 * std::log10(power / voicePower_);
    const double loudness = std::fmax(0.0, std::fmin(1.0, 1.0 - belowDb / kLimitRangeDb));
    const double limit = kQuietLimit + (kLoudLimit - kQuietLimit) * loudness;
    const double floorShare = floorPower_ / power;
    if (floorShare > kMostFloorShare || floorPower_ < kNoisyRoom * voicePower_) return limit;
    return std::fmax(limit, std::fmin(kNoisyLimit, floorShare + kFloorMargin));
}

double PrecisePitchFromWindow(const int16_t* window) {
    PrecisePitch alone;
    return alone.Next(window);
}

}  // namespace driver
