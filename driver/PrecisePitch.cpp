#include "PrecisePitch.h"

#include <array>
#include <cmath>

#include "Pitch.h"

namespace driver {

namespace {

constexpr double kSampleRate = 23437.5;
// A window without a clear dip over the full span gets a second look over a
// shorter one: a vowel that starts inside the span, or a voice gliding fast,
// still shows its period there.
constexpr int kSpans[] = {kPreciseSpan, kSecondLookSpan};
constexpr int kLowestLag = kMinLag + 1;           // 937.5 Hz, as the rule
constexpr int kHighestLag = kMinLag + kLags - 2;  // 49.03 Hz
constexpr int kLastLag = kHighestLag + 1;         // one more for the parabola
// A dip under this counts as periodic; a window whose deepest dip stays
// above the second is taken as noise. Speech gliding in pitch or starting
// a vowel inside the window keeps its dips well above the first.
constexpr double kDipThreshold = 0.2;
constexpr double kVoicingLimit = 0.45;
// A dip at a half or a third of the chosen lag, at most this much shallower,
// is the period: the chosen one is a multiple of it.
constexpr double kMultipleMargin = 0.1;
// A dip this shallow already is the period; only a shallower one may give
// way to a much deeper dip at twice its lag.
constexpr double kClearDip = 0.08;
// Below this mean square the window is silence (about -64 dB).
constexpr double kSilentPower = 400.0;

using Differences = std::array<double, kLastLag + 1>;

double Square(int16_t v) { return static_cast<double>(int32_t{v} * int32_t{v}); }

// d'(tau) for tau = 0..kLastLag over span samples; d'(0) = 1.
void NormalisedDifferences(const int16_t* x, int span, Differences& out) {
    const double e0 = static_cast<double>(DotProduct(x, x, span));
    double eTau = e0;
    double running = 0.0;
    out[0] = 1.0;
    for (int tau = 1; tau <= kLastLag; ++tau) {
        // Energy of x[tau .. tau + span), slid by one sample.
        eTau += Square(x[tau + span - 1]) - Square(x[tau - 1]);
        const double d = e0 + eTau - 2.0 * static_cast<double>(DotProduct(x, x + tau, span));
        running += d;
        out[tau] = running > 0.0 ? d * tau / running : 1.0;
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

// A dip near chosen / 2 or chosen / 3 nearly as deep as the chosen one:
// the period, which the threshold or the deepest dip passed over.
int Submultiple(const Differences& d, int chosen) {
    for (int divisor = 2; divisor <= 3; ++divisor) {
        const int near = (chosen + divisor / 2) / divisor;
        if (near - 2 < kLowestLag) break;
        const int bottom = DeepestLag(d, near - 2, near + 2);
        if (IsDip(d, bottom) && d[bottom] < d[chosen] + kMultipleMargin) return bottom;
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
int ChooseLag(const Differences& d) {
    int chosen = 0;
    for (int tau = kLowestLag; tau <= kHighestLag; ++tau) {
        if (d[tau] < kDipThreshold) {
            chosen = DipBottom(d, tau);
            break;
        }
    }
    if (chosen == 0) {
        chosen = DeepestLag(d, kLowestLag, kHighestLag);
        if (d[chosen] >= kVoicingLimit) return 0;
    }
    return Multiple(d, Submultiple(d, chosen));
}

// The lag at the bottom of a parabola through the dip and its neighbours.
double RefinedLag(const Differences& d, int tau) {
    const double before = d[tau - 1], at = d[tau], after = d[tau + 1];
    const double curvature = before - 2.0 * at + after;
    if (curvature <= 0.0) return tau;
    const double shift = 0.5 * (before - after) / curvature;
    return tau + std::fmax(-0.5, std::fmin(0.5, shift));
}

}  // namespace

double PrecisePitchFromWindow(const int16_t* window) {
    static_assert(kLastLag + kPreciseSpan <= kPitchWindow && kSecondLookSpan < kPreciseSpan);
    const double power =
        static_cast<double>(DotProduct(window, window, kPreciseSpan)) / kPreciseSpan;
    if (power < kSilentPower) return 0.0;
    Differences d;
    int tau = 0;
    for (const int span : kSpans) {
        NormalisedDifferences(window, span, d);
        tau = ChooseLag(d);
        if (tau != 0) break;
    }
    if (tau == 0) return 0.0;
    const double lag = std::fmax(kLowestLag, std::fmin(kHighestLag, RefinedLag(d, tau)));
    return kSampleRate / lag;
}

}  // namespace driver
