#include "PrecisePitch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Pitch.h"

namespace driver {

namespace {

constexpr double kSampleRate = 23437.5;
constexpr int kLowestLag = kMinLag + 1;  // 937.5 Hz, as the rule
// Not as low as the rule's 49 Hz: what mains hum leaves after its 50 Hz is
// taken out repeats at 50 Hz.
constexpr int kHighestLag = 426;           // 55.02 Hz
constexpr int kLastLag = kHighestLag + 1;  // one more for the parabola
constexpr int kAnalysed = kPreciseSpan + kLastLag + 1;
// A dip under this counts as periodic; a window whose deepest dip stays
// above the second is taken as noise. Speech gliding in pitch or starting
// a vowel inside the window keeps its dips well above the first.
constexpr double kDipThreshold = 0.2;
constexpr double kVoicingLimit = 0.45;
// The first dip this close to the deepest one is the period: the deeper
// ones further on are its multiples (a half, a third ... of the voice).
constexpr double kDeepestMargin = 0.1;
// A dip this shallow already is the period; only a shallower one may give
// way to a much deeper dip at twice its lag.
constexpr double kClearDip = 0.08;
// Below this mean square the window holds nothing but the converter's own
// noise (about -84 dB): a quiet microphone's voice is still well above it.
constexpr double kSilentPower = 4.0;
// The samples around the value's time must carry this share of the mean
// power of the window's loudest part: a voice fading out or just starting
// is not yet the voice.
constexpr int kCentreLength = 320;
constexpr int kCentreFrom = kPreciseCentre - kCentreLength / 2;
constexpr double kCentreShare = 0.03;
// Mains hum: 50 Hz, with the offset. Its harmonics stay: they are where
// voices are.
constexpr double kMainsHz = 50.0;
constexpr int kHumHarmonics = 1;
constexpr int kHumTerms = 1 + 2 * kHumHarmonics;
constexpr double kHumShare = 0.1;
// The cleaned samples are scaled to this peak, whatever the input level.
constexpr double kScaledPeak = 16000.0;

using Differences = std::array<double, kLastLag + 1>;
using Segment = std::array<int16_t, kAnalysed>;

double Square(int16_t v) { return static_cast<double>(int32_t{v} * int32_t{v}); }
double Squared(double v) { return v * v; }

// The offset and the hum's sines and cosines over a window, as 16-bit
// samples, and the inverse of their Gram matrix: least squares takes the hum
// out of a window by seven exact dot products. Made once, when the library
// loads.
class HumBasis {
public:
    HumBasis() {
        for (int n = 0; n < kPitchWindow; ++n) {
            for (int i = 0; i < kHumTerms; ++i) {
                const double angle =
                    2 * std::numbers::pi * kMainsHz * ((i + 1) / 2) * n / kSampleRate;
                const double term = i == 0 ? 1.0 : i % 2 == 1 ? std::sin(angle) : std::cos(angle);
                terms_[i][n] = static_cast<int16_t>(std::lround(kTermScale * term));
            }
        }
        Matrix gram{};
        for (int i = 0; i < kHumTerms; ++i)
            for (int j = 0; j < kHumTerms; ++j)
                gram[i][j] = static_cast<double>(
                    DotProduct(terms_[i].data(), terms_[j].data(), kPitchWindow));
        Invert(gram);
    }

    // x with the window's offset and hum taken out, over the first kAnalysed samples.
    void Remove(const int16_t* window, std::array<double, kAnalysed>& out) const {
        std::array<double, kHumTerms> projections{};
        for (int i = 0; i < kHumTerms; ++i)
            projections[i] =
                static_cast<double>(DotProduct(terms_[i].data(), window, kPitchWindow));
        std::array<double, kHumTerms> weights{};
        for (int i = 0; i < kHumTerms; ++i)
            for (int j = 0; j < kHumTerms; ++j) weights[i] += inverse_[i][j] * projections[j];
        for (int n = 0; n < kAnalysed; ++n) out[n] = window[n];
        // A voice near 50 Hz leaks into the fit: the hum is taken out only
        // where it is a good part of the window, as in a pause.
        double hum = 0.0;
        for (int i = 1; i < kHumTerms; ++i) hum += 0.5 * Squared(weights[i] * kTermScale);
        const double offset = weights[0] * kTermScale;
        const double power =
            static_cast<double>(DotProduct(window, window, kPitchWindow)) / kPitchWindow -
            offset * offset;
        const int first = hum >= kHumShare * power ? 0 : 1;
        for (int i = first; i < kHumTerms; ++i)
            for (int n = 0; n < kAnalysed; ++n) out[n] -= weights[i] * terms_[i][n];
    }

private:
    using Matrix = std::array<std::array<double, kHumTerms>, kHumTerms>;

    // Gauss-Jordan; the Gram matrix of independent terms is well conditioned.
    void Invert(Matrix a) {
        for (int i = 0; i < kHumTerms; ++i)
            for (int j = 0; j < kHumTerms; ++j) inverse_[i][j] = i == j ? 1.0 : 0.0;
        for (int col = 0; col < kHumTerms; ++col) {
            const double pivot = a[col][col];
            for (int j = 0; j < kHumTerms; ++j) {
                a[col][j] /= pivot;
                inverse_[col][j] /= pivot;
            }
            for (int row = 0; row < kHumTerms; ++row) {
                if (row == col) continue;
                const double factor = a[row][col];
                for (int j = 0; j < kHumTerms; ++j) {
                    a[row][j] -= factor * a[col][j];
                    inverse_[row][j] -= factor * inverse_[col][j];
                }
            }
        }
    }

    static constexpr int16_t kTermScale = 16384;
    std::array<std::array<int16_t, kPitchWindow>, kHumTerms> terms_{};
    Matrix inverse_{};
};

const HumBasis kHumBasis;

// The mean square of the window's loudest stretch of kCentreLength samples.
double LoudestPart(const int16_t* window) {
    int64_t loudest = 0;
    for (int at = 0; at + kCentreLength <= kPitchWindow; at += kCentreLength / 2)
        loudest = std::max(loudest, DotProduct(window + at, window + at, kCentreLength));
    return static_cast<double>(loudest) / kCentreLength;
}

double MeanSquare(const double* x, int count) {
    double sum = 0.0;
    for (int n = 0; n < count; ++n) sum += x[n] * x[n];
    return sum / count;
}

// The window's first samples without offset and hum, brought to a fixed
// peak; false when nothing but the converter's noise is left, or when the
// voice of the samples read lies away from the value's own time (it starts
// or ends there).
bool CleanSegment(const int16_t* window, Segment& out) {
    std::array<double, kAnalysed> x;
    kHumBasis.Remove(window, x);
    const double power = MeanSquare(x.data(), kAnalysed);
    if (power < kSilentPower) return false;
    if (MeanSquare(x.data() + kCentreFrom, kCentreLength) < kCentreShare * LoudestPart(window))
        return false;
    double peak = 0.0;
    for (const double v : x) peak = std::fmax(peak, std::fabs(v));
    const double scale = kScaledPeak / peak;
    for (int n = 0; n < kAnalysed; ++n) out[n] = static_cast<int16_t>(std::lround(x[n] * scale));
    return true;
}

// d'(tau) for tau = 0..kLastLag over the full span and over the second
// look's shorter one, in one pass: the shorter span's products are the
// first part of the full one's.
void NormalisedDifferences(const int16_t* x, Differences& full, Differences& shorter) {
    const double shortE0 = static_cast<double>(DotProduct(x, x, kSecondLookSpan));
    const double fullE0 =
        shortE0 + static_cast<double>(DotProduct(x + kSecondLookSpan, x + kSecondLookSpan,
                                                 kPreciseSpan - kSecondLookSpan));
    double fullTau = fullE0, shortTau = shortE0, fullRunning = 0.0, shortRunning = 0.0;
    full[0] = shorter[0] = 1.0;
    for (int tau = 1; tau <= kLastLag; ++tau) {
        // Energies of x[tau .. tau + span), slid by one sample.
        fullTau += Square(x[tau + kPreciseSpan - 1]) - Square(x[tau - 1]);
        shortTau += Square(x[tau + kSecondLookSpan - 1]) - Square(x[tau - 1]);
        const double shortDot = static_cast<double>(DotProduct(x, x + tau, kSecondLookSpan));
        const double fullDot = shortDot + static_cast<double>(DotProduct(
                                              x + kSecondLookSpan, x + kSecondLookSpan + tau,
                                              kPreciseSpan - kSecondLookSpan));
        const double d = fullE0 + fullTau - 2.0 * fullDot;
        const double s = shortE0 + shortTau - 2.0 * shortDot;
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

// A strong second harmonic makes a dip at half the period; the true period
// then shows a much deeper dip at twice the lag.
int Multiple(const Differences& d, int chosen) {
    const int twice = 2 * chosen;
    if (d[chosen] <= kClearDip || twice + 2 > kHighestLag) return chosen;
    const int bottom = DeepestLag(d, twice - 2, twice + 2);
    return d[bottom] < 0.5 * d[chosen] ? bottom : chosen;
}

// The first dip under the threshold or near the deepest one, or 0 when the
// window is not periodic.
int ChooseLag(const Differences& d) {
    const int deepest = DeepestLag(d, kLowestLag, kHighestLag);
    if (d[deepest] >= kVoicingLimit) return 0;
    const double enough = std::fmax(kDipThreshold, d[deepest] + kDeepestMargin);
    int tau = kLowestLag;
    while (d[tau] >= enough) ++tau;
    return Multiple(d, DipBottom(d, tau));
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
    static_assert(kAnalysed <= kPitchWindow && kSecondLookSpan < kPreciseSpan);
    Segment x;
    if (!CleanSegment(window, x)) return 0.0;
    Differences full, shorter;
    NormalisedDifferences(x.data(), full, shorter);
    // A window without a clear dip over the full span gets a second look
    // over a shorter one: a vowel that starts inside the span, or a voice
    // gliding fast, still shows its period there.
    const Differences* d = &full;
    int tau = ChooseLag(full);
    if (tau == 0) {
        d = &shorter;
        tau = ChooseLag(shorter);
    }
    if (tau == 0) return 0.0;
    const double lag = std::fmax(kLowestLag, std::fmin(kHighestLag, RefinedLag(*d, tau)));
    return kSampleRate / lag;
}

}  // namespace driver
