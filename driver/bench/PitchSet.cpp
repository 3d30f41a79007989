/*
 * Synthesises voices whose pitch is known and turns a clean signal into degraded 16-bit samples.
 * GlottalVoice strings pauses, voiced stretches and hisses together; a stretch appends both its
 * sound and its pitch frames, and the gaps in the listing are filled once the length is known.
 * Degrade sets the level, adds a faint floor, measures the voice, applies the condition and
 * rounds. One seeded generator runs by reference through the helpers, so adding or reordering a
 * draw changes the sound that follows for the same seed.
 */
#include "PitchSet.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <random>

namespace pitchset {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

using Random = std::mt19937;

double Uniform(Random& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

double Cents(double cents) { return std::exp2(cents / 1200); }

// A two-pole resonance at hz with the given bandwidth, unity gain at 0 Hz.
class Resonator {
public:
    // The poles sit at radius r, below 1 for a positive bandwidth, so the ringing dies away. A
    // constant input settles at gain / (1 - a1 - a2), hence this gain.
    Resonator(double hz, double bandwidth, double rate) {
        const double r = std::exp(-std::numbers::pi * bandwidth / rate);
        a1_ = 2 * r * std::cos(kTwoPi * hz / rate);
        a2_ = -r * r;
        gain_ = 1 - a1_ - a2_;
    }
    double operator()(double x) {
        const double y = gain_ * x + a1_ * y1_ + a2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double a1_ = 0, a2_ = 0, gain_ = 1, y1_ = 0, y2_ = 0;
};

// Formants of an adult man's vowels (a, o, u, i, e, y), Hz.
constexpr double kVowels[][4] = {{730, 1090, 2440, 3400}, {570, 840, 2410, 3300},
                                 {300, 870, 2240, 3300},  {270, 2290, 3010, 3700},
                                 {530, 1840, 2480, 3500}, {400, 1500, 2400, 3400}};
constexpr double kBandwidths[] = {80, 100, 150, 220};

// The pitch contour of one voiced stretch, t seconds from its start.
using Contour = std::function<double(double)>;

// The draws happen here and the lambdas capture by value, so a contour outlives this call and
// repeats itself for the same t. AppendVoiced needs that: it evaluates the contour for the sound
// and again for the truth.
Contour RandomContour(double baseHz, double length, Random& random) {
    const double start = baseHz * Cents(Uniform(random, -300, 300));
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0: {  // a glide of up to half an octave either way
            const double end = start * Cents(Uniform(random, -600, 600));
            return [=](double t) { return start * std::pow(end / start, t / length); };
        }
        case 1: {  // vibrato
            const double depth = Uniform(random, 30, 120), rate = Uniform(random, 4.5, 6.5);
            return [=](double t) { return start * Cents(depth * std::sin(kTwoPi * rate * t)); };
        }
        case 2: {  // three steps of 2 to 7 semitones
            const double up = Uniform(random, 200, 700), down = Uniform(random, 200, 700);
            // down is taken from the raised pitch: up 700 and down 200 end 500 cents above start.
            return [=](double t) {
                return t < length / 3       ? start
                       : t < 2 * length / 3 ? start * Cents(up)
                                            : start * Cents(up - down);
            };
        }
        default: {  // a glide with vibrato on it
            const double end = start * Cents(Uniform(random, -400, 400));
            const double depth = Uniform(random, 20, 60);
            return [=](double t) {
                return start * std::pow(end / start, t / length) * Cents(depth * std::sin(33 * t));
            };
        }
    }
}

// Rosenberg's glottal flow over one period, phase in [0, 1).
double GlottalFlow(double phase) {
    // The flow climbs to 1 by phase 0.4, falls to 0 by 0.56 and stays shut. The pieces meet in
    // value, but the slope breaks at 0.56, and that corner feeds the upper harmonics.
    constexpr double kOpening = 0.4, kClosing = 0.16;
    if (phase < kOpening) return 0.5 * (1 - std::cos(std::numbers::pi * phase / kOpening));
    if (phase < kOpening + kClosing)
        return std::cos(0.5 * std::numbers::pi * (phase - kOpening) / kClosing);
    return 0;
}

// A raised-cosine rise over `ramp` seconds at each end of a stretch.
double Envelope(double t, double length, double ramp) {
    const double edge = std::min(t, length - t);
    return edge >= ramp ? 1.0 : 0.5 * (1 - std::cos(std::numbers::pi * std::max(0.0, edge) / ramp));
}

// A vowel's formants scaled for the size of the speaker a pitch suggests.
std::vector<Resonator> Formants(double baseHz, Random& random, double rate) {
    const double scale = baseHz < 150 ? 1.0 : baseHz < 260 ? 1.17 : 1.3;
    const auto& vowel = kVowels[std::uniform_int_distribution<int>(0, 5)(random)];
    std::vector<Resonator> formants;
    // The cap keeps a formant below half the rate when the rate is low. At 46875 Hz it is 18750
    // Hz, well above the highest scaled formant, 3700 * 1.3 = 4810 Hz.
    for (int k = 0; k < 4; ++k)
        formants.emplace_back(std::min(vowel[k] * scale, 0.4 * rate), kBandwidths[k] * scale, rate);
    return formants;
}

void AppendVoiced(double baseHz, Random& random, double rate, Voice& voice) {
    const double length = Uniform(random, 0.5, 1.5);
    const Contour contour = RandomContour(baseHz, length, random);
    auto formants = Formants(baseHz, random, rate);
    std::normal_distribution<double> jitter(0, 0.008), shimmer(0, 0.06), breath(0, 0.02);
    const size_t begin = voice.samples.size(), count = static_cast<size_t>(length * rate);
    double phase = 0, periodScale = 1, amplitude = 1, lastFlow = 0;
    for (size_t n = 0; n < count; ++n) {
        const double t = n / rate;
        // The phase counts periods. periodScale multiplies the frequency, so 1.008 shortens a
        // period; the truth below follows the contour without this jitter.
        phase += contour(t) * periodScale / rate;
        if (phase >= 1) {  // each period its own length and strength
            // Subtracting 1 instead of resetting to 0 carries the fraction over, so whole-sample
            // rounding does not lower the pitch. The flow is 0 before the wrap and near 0 just
            // after it, so a new amplitude makes no step.
            phase -= 1;
            periodScale = 1 + jitter(random);
            amplitude = 1 + shimmer(random);
        }
        const double flow = amplitude * GlottalFlow(phase);
        // The difference acts as a derivative and grows with frequency; dividing by 2 pi f / rate
        // keeps the level about even along a glide. Breath joins before the formants, so they
        // shape it too.
        double x = (flow - lastFlow) * rate / (kTwoPi * contour(t)) + breath(random);
        lastFlow = flow;
        for (auto& formant : formants) x = formant(x);
        voice.samples.push_back(x * Envelope(t, length, 0.04));
    }
    const double start = begin / rate;
    // Truth times are multiples of the listing step from the start of the recording: a stretch at
    // 0.2013 s begins its search at 0.205 s. The envelope test drops the outer 20 ms at both ends,
    // where the 40 ms ramp is below half.
    double t = std::ceil(start / kListingStep) * kListingStep;
    for (; t < start + length; t += kListingStep)
        if (Envelope(t - start, length, 0.04) >= 0.5)
            voice.truth.push_back({t, contour(t - start)});
}

void AppendHiss(Random& random, double rate, std::vector<double>& samples) {
    const double length = Uniform(random, 0.1, 0.25);
    std::normal_distribution<double> noise(0, 0.3);
    double previous = 0;
    for (size_t n = 0; n < static_cast<size_t>(length * rate); ++n) {
        const double white = noise(random);
        // Differencing white noise takes out 0 Hz and favours the highs. No truth is added, so a
        // hiss is listed as unvoiced.
        samples.push_back((white - previous) * Envelope(n / rate, length, 0.02));
        previous = white;
    }
}

void AppendPause(Random& random, double rate, std::vector<double>& samples) {
    samples.resize(samples.size() + static_cast<size_t>(Uniform(random, 0.15, 0.4) * rate), 0.0);
}

// Unvoiced listing lines wherever the truth has none.
Listing FillUnvoiced(const Listing& voiced, double seconds) {
    Listing all;
    // Both lists rise in time, so next moves forward and one pass is enough. Matching within half
    // a step absorbs the rounding that builds up from adding the step repeatedly.
    size_t next = 0;
    for (double t = 0; t < seconds; t += kListingStep) {
        while (next < voiced.size() && voiced[next].time < t - kListingStep / 2) ++next;
        const bool here =
            next < voiced.size() && std::abs(voiced[next].time - t) < kListingStep / 2;
        all.push_back({t, here ? voiced[next].hz : 0.0});
    }
    return all;
}

// Mean power of the 10 ms frames within 35 dB of the loudest.
double ActivePower(const std::vector<double>& x, double rate) {
    const size_t frame = static_cast<size_t>(0.01 * rate);
    std::vector<double> powers;
    for (size_t at = 0; at + frame <= x.size(); at += frame) {
        double sum = 0;
        for (size_t k = at; k < at + frame; ++k) sum += x[k] * x[k];
        powers.push_back(sum / frame);
    }
    if (powers.empty()) return 0;
    const double loudest = *std::max_element(powers.begin(), powers.end());
    double sum = 0;
    int active = 0;
    // Pauses would drag a plain mean down, and the added noise with it. The threshold is about
    // 0.000316 of the loudest frame's power; that frame passes its own test, so active is at least
    // 1.
    for (double p : powers)
        if (p >= loudest * std::pow(10, -3.5)) sum += p, ++active;
    return sum / active;
}

double Power(const std::vector<double>& x) {
    double sum = 0;
    for (double v : x) sum += v * v;
    return x.empty() ? 0 : sum / x.size();
}

void Scale(std::vector<double>& x, double factor) {
    for (double& v : x) v *= factor;
}

void ScalePeak(std::vector<double>& x, double peak) {
    double highest = 0;
    for (double v : x) highest = std::max(highest, std::abs(v));
    if (highest > 0) Scale(x, peak / highest);
}

// Pink noise of unit power (Paul Kellet's filter of white noise).
std::vector<double> PinkNoise(size_t count, Random& random) {
    std::normal_distribution<double> white(0, 1);
    std::vector<double> out(count);
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (auto& v : out) {
        const double w = white(random);
        // One-pole filters with different decay times add up to roughly -3 dB an octave. b6 is set
        // after v, so it brings in the previous white sample.
        b0 = 0.99886 * b0 + w * 0.0555179;
        b1 = 0.99332 * b1 + w * 0.0750759;
        b2 = 0.96900 * b2 + w * 0.1538520;
        b3 = 0.86650 * b3 + w * 0.3104856;
        b4 = 0.55000 * b4 + w * 0.5329522;
        b5 = -0.7616 * b5 - w * 0.0168980;
        v = b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362;
        b6 = w * 0.115926;
    }
    // Scaled by the power measured on this run, so the power given to AddAt is what the noise
    // really has.
    Scale(out, 1 / std::sqrt(Power(out)));
    return out;
}

void AddAt(std::vector<double>& x, const std::vector<double>& noise, double power) {
    const double gain = std::sqrt(power);
    for (size_t n = 0; n < x.size(); ++n) x[n] += gain * noise[n];
}

// x convolved with h, as long as x.
std::vector<double> Convolve(const std::vector<double>& x, const std::vector<double>& h) {
    // The buffer must hold the whole result, or its end would wrap round onto the start: 281250
    // and 20000 samples take 524288.
    size_t size = 1;
    while (size < x.size() + h.size()) size *= 2;
    const size_t bins = size / 2 + 1;
    std::vector<double> time(size);
    std::vector<std::complex<double>> a(bins), b(bins);
    auto* spectrum = reinterpret_cast<fftw_complex*>(a.data());
    // Both plans are bound to time and a, so neither may be reallocated while the plans live. The
    // spectrum of h moves to b because the second forward run overwrites a.
    const fftw_plan forward =
        fftw_plan_dft_r2c_1d(static_cast<int>(size), time.data(), spectrum, FFTW_ESTIMATE);
    const fftw_plan backward =
        fftw_plan_dft_c2r_1d(static_cast<int>(size), spectrum, time.data(), FFTW_ESTIMATE);
    std::copy(h.begin(), h.end(), time.begin());
    fftw_execute(forward);
    b = a;
    std::fill(time.begin(), time.end(), 0.0);
    std::copy(x.begin(), x.end(), time.begin());
    fftw_execute(forward);
    // FFTW does not normalise: forward and backward together multiply by size, so it is divided
    // out here.
    for (size_t k = 0; k < bins; ++k) a[k] *= b[k] / static_cast<double>(size);
    fftw_execute(backward);
    fftw_destroy_plan(forward);
    fftw_destroy_plan(backward);
    return {time.begin(), time.begin() + static_cast<std::ptrdiff_t>(x.size())};
}

// A room: the direct sound, a few early reflections and a diffuse tail that
// dies by 60 dB in rt60 seconds and loses its highs as it goes.
std::vector<double> RoomResponse(Random& random, double rate) {
    const double rt60 = Uniform(random, 0.2, 0.5);
    const double tailGain = Uniform(random, 0.2, 0.4);  // 8 to 14 dB under the direct sound
    std::vector<double> h(static_cast<size_t>(rt60 * rate), 0.0);
    h[0] = 1;
    // Delays of 2 to 20 ms fit in h, which lasts at least 200 ms. The += lets two reflections
    // share a sample.
    for (int k = 0; k < 6; ++k)
        h[static_cast<size_t>(Uniform(random, 0.002, 0.02) * rate)] += Uniform(random, -0.4, 0.4);
    std::normal_distribution<double> noise(0, 1);
    const size_t start = static_cast<size_t>(0.02 * rate);
    double smooth = 0, tailPower = 0;
    // The tail begins where the range of reflections ends. exp(-6.9) is about 0.001, the 60 dB
    // drop at t = rt60.
    for (size_t n = start; n < h.size(); ++n) {
        const double t = n / rate;
        const double lowpass = 0.9 * (1 - std::exp(-t / (0.3 * rt60)));  // from none to heavy
        smooth = lowpass * smooth + (1 - lowpass) * noise(random);
        h[n] += smooth * std::exp(-6.9 * t / rt60);
        tailPower += h[n] * h[n];
    }
    // The tail's summed squares are set against the direct sound's 1: a gain of 0.2 gives 0.04,
    // whatever rt60 was drawn.
    const double want = tailGain * tailGain;
    for (size_t n = start; n < h.size(); ++n) h[n] *= std::sqrt(want / tailPower);
    return h;
}

// Mains hum: 50 or 60 Hz with weaker second and third harmonics.
std::vector<double> Hum(size_t count, Random& random, double rate) {
    const double mains = Uniform(random, 0, 1) < 0.5 ? 50 : 60;
    const double phases[] = {Uniform(random, 0, kTwoPi), Uniform(random, 0, kTwoPi),
                             Uniform(random, 0, kTwoPi)};
    constexpr double kStrengths[] = {1.0, 0.25, 0.4};
    std::vector<double> out(count);
    for (size_t n = 0; n < count; ++n)
        for (int h = 0; h < 3; ++h)
            out[n] += kStrengths[h] * std::sin(kTwoPi * mains * (h + 1) * n / rate + phases[h]);
    Scale(out, 1 / std::sqrt(Power(out)));
    return out;
}

std::vector<int16_t> ToSamples(const std::vector<double>& x, Random& random, double floorLsb) {
    std::normal_distribution<double> adc(0, floorLsb);
    std::vector<int16_t> out(x.size());
    // The clamp comes after the converter noise and before the cast, so a full-scale sample cannot
    // wrap to the opposite sign.
    for (size_t n = 0; n < x.size(); ++n)
        out[n] = static_cast<int16_t>(
            std::lround(std::clamp(x[n] * 32767 + adc(random), -32768.0, 32767.0)));
    return out;
}

constexpr double kPeak = 0.708;              // -3 dBFS
constexpr double kRoomFloorPower = 3.16e-7;  // -65 dBFS pink
constexpr double kHumBelowVoiceDb = 30;
constexpr double kClipGain = 4;          // +12 dB into full scale
constexpr double kQuietPeak = 0.005623;  // -45 dBFS
constexpr double kAdcFloorLsb = 0.7;

}  // namespace

Voice GlottalVoice(double baseHz, unsigned seed, double rate, double seconds) {
    Random random(seed);
    Voice voice;
    AppendPause(random, rate, voice.samples);
    // The length is tested between rounds, so the voice ends with a pause and may overrun by about
    // 2.15 s (1.5 + 0.25 + 0.4).
    while (voice.samples.size() < seconds * rate) {
        AppendVoiced(baseHz, random, rate, voice);
        if (Uniform(random, 0, 1) < 0.4) AppendHiss(random, rate, voice.samples);
        AppendPause(random, rate, voice.samples);
    }
    voice.truth = FillUnvoiced(voice.truth, voice.samples.size() / rate);
    return voice;
}

const std::vector<ConditionInfo>& Conditions() {
    // Built on the first call and kept until exit, so the returned reference stays valid. A new
    // condition needs an entry here and a case in Degrade.
    static const std::vector<ConditionInfo> conditions = {
        {Condition::Clean, "clean"},     {Condition::Pink20, "pink20"},
        {Condition::Pink10, "pink10"},   {Condition::Pink5, "pink5"},
        {Condition::Reverb, "reverb"},   {Condition::Hum, "hum"},
        {Condition::Clipped, "clipped"}, {Condition::Quiet, "quiet"},
    };
    return conditions;
}

std::optional<Condition> ConditionNamed(std::string_view name) {
    for (const auto& info : Conditions())
        if (name == info.name) return info.condition;
    return std::nullopt;
}

std::vector<int16_t> Degrade(std::vector<double> x, Condition condition, unsigned seed,
                             double rate) {
    Random random(seed);
    ScalePeak(x, kPeak);
    AddAt(x, PinkNoise(x.size(), random), kRoomFloorPower);
    const double voicePower = ActivePower(x, rate);
    // 10 dB gives noise of a tenth of the voice's power. Rescaling afterwards moves both together,
    // so the ratio holds while the peak returns to kPeak. With one seed the three pink conditions
    // share the same noise at different levels.
    const auto addPink = [&](double snrDb) {
        AddAt(x, PinkNoise(x.size(), random), voicePower * std::pow(10, -snrDb / 10));
        ScalePeak(x, kPeak);
    };
    switch (condition) {
        case Condition::Clean:
            break;
        case Condition::Pink20:
            addPink(20);
            break;
        case Condition::Pink10:
            addPink(10);
            break;
        case Condition::Pink5:
            addPink(5);
            break;
        case Condition::Reverb:
            x = Convolve(x, RoomResponse(random, rate));
            ScalePeak(x, kPeak);
            break;
        case Condition::Hum:
            AddAt(x, Hum(x.size(), random, rate),
                  voicePower * std::pow(10, -kHumBelowVoiceDb / 10));
            break;
        case Condition::Clipped:
            // The peak of 0.708 would reach 2.83, so whatever exceeded 0.25 is flattened.
            for (double& v : x) v = std::clamp(kClipGain * v, -1.0, 1.0);
            break;
        case Condition::Quiet:
            // The pink floor shrinks with the voice, but the converter noise is added later at its
            // usual size, against a peak of about 184 steps.
            ScalePeak(x, kQuietPeak);
            break;
    }
    return ToSamples(x, random, kAdcFloorLsb);
}

}  // namespace pitchset
