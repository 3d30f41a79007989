/*
 * Turns each batch of 1280 samples into one loudness value, one spectral centroid and a fresh
 * spectrum, and feeds the same samples to the pitch estimator. ComputeMeasures drives it: ten
 * calls of AnalyseBlock each take 128 samples from the ring, pass them raw to FeedPitch, then
 * transform a click-suppressed copy. Pitch windows fill independently of batches, so an F0 may be
 * pushed midway through one, ahead of that batch's loudness and centroid.
 */
#include "Measures.h"

#include <algorithm>
#include <cmath>

#include "SampleRing.h"
#include "Spectrum.h"
#include "Transform.h"
#include "ValueRing.h"

namespace driver {

namespace {

constexpr double kImpulseLimit = 20000.0;
constexpr double kImpulseRatio = 50.0;
constexpr double kLevelFloor = 0.001;       // -60 dB
constexpr double kMagnitudeFloor = 0.0001;  // -80 dB
constexpr double kMinSpectralWeight = 50.0;

// 20 log10 of v, with v below the floor (or NaN) raised to it.
double Decibels(double v, double floor) {
    if (!(v >= floor)) {
        v = floor;
    }
    return 20.0 * std::log10(v);
}

}  // namespace

Measures::Measures(SampleRing& adcRing, Transform& transform, const MeasureOutputs& outputs)
    : adcRing_(adcRing), transform_(transform), outputs_(outputs) {}

void Measures::ComputeMeasures() {
    double levelSum = 0.0;
    double magnitudeSum[kBins] = {};
    for (int block = 0; block < kBlocksPerBatch; ++block) {
        double magnitudes[kBins];
        // Block levels are averaged in dB, so one loud block lifts the result less than it would
        // in a mean of amplitudes.
        levelSum += AnalyseBlock(magnitudes);
        for (int j = 0; j < kBins; ++j) {
            magnitudeSum[j] += magnitudes[j];
        }
    }

    double weightSum = 0.0;
    double weightedBins = 0.0;
    for (int j = 1; j < kBins; ++j) {
        const double db = Decibels(0.1 * magnitudeSum[j] / kFullScale, kMagnitudeFloor);
        outputs_.spectrum.Set(j, db);
        // The floor is -80 dB, so a weight is never negative and silent bins count for nothing. A
        // mean magnitude of 2080 gives -20 dB and weight 60.
        const double weight = db + 80.0;
        weightSum += weight;
        weightedBins += j * weight;
    }

    outputs_.amplitudeRing.Push(0.1 * levelSum);
    outputs_.freqRing.Push(weightSum > kMinSpectralWeight ? kBinHz * weightedBins / weightSum
                                                          : 0.0);
}

double Measures::AnalyseBlock(double* magnitudes) {
    double posRef = 0.0;
    double negRef = 0.0;
    double absSum = 0.0;
    int16_t block[kBlock];
    adcRing_.TakeForAnalysis(block, kBlock);
    FeedPitch(block, kBlock);
    double* input = transform_.input();
    for (int k = 0; k < kBlock; ++k) {
        const int16_t raw = block[k];
        double x = raw;
        // A click is replaced by the running mean of its polarity.
        if (x > kImpulseLimit) {
            x = posRef;
        }
        // With a mean of 100, a sample of 6000 has ratio 60 and becomes 100. The means restart at
        // zero in each block, so this test needs an earlier sample of the same sign.
        if (posRef > 0 && x > 0 && x / posRef > kImpulseRatio) {
            x = posRef;
        }
        if (negRef < 0 && x < 0 && x / negRef > kImpulseRatio) {
            x = negRef;
        }
        if (x > 0) {
            posRef = (posRef + x) * 0.5;
        }
        if (x < 0) {
            negRef = (negRef + x) * 0.5;
        }
        input[k] = x;
        // The level uses the raw sample, so clicks still count towards loudness.
        absSum += std::abs(static_cast<double>(raw));
    }

    transform_.Execute();
    const fftw_complex* output = transform_.output();
    for (int k = 0; k < kBins; ++k) {
        magnitudes[k] =
            std::sqrt(output[k][0] * output[k][0] + output[k][1] * output[k][1]) / kBlock;
    }
    return Decibels(absSum / kBlock / kFullScale, kLevelFloor);
}

// The block's raw samples, in order: as FeedPitch of each sample.
void Measures::FeedPitch(const int16_t* samples, int count) {
    while (count > 0) {
        const int room = kPitchWindow - pitchFill_;
        const int taken = count < room ? count : room;
        std::copy(samples, samples + taken, pitchWindow_.begin() + pitchFill_);
        samples += taken;
        count -= taken;
        pitchFill_ += taken;
        if (pitchFill_ == kPitchWindow) {
            // Resetting the fill leaves the data in place, so the window stays readable until the
            // next copy.
            pitchFill_ = 0;
            const int16_t* window = pitchWindow_.data();
            const PitchMethod method = pitchMethod_.load(std::memory_order_relaxed);
            if (method != windowMethod_ && method == PitchMethod::Precise)
                precisePitch_ = PrecisePitch();
            windowMethod_ = method;
            outputs_.f0Ring.Push(method == PitchMethod::Precise ? precisePitch_.Next(window)
                                                                : PitchFromWindow(window));
        }
    }
}

}  // namespace driver
