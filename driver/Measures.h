#pragma once
// The measure computation: every 1280 analysed samples one loudness value,
// one spectral centroid and the 65-bin spectrum; every 2560 samples one F0.
// Runs on the acquisition thread only; allocates nothing.
#include <array>
#include <atomic>
#include <cstdint>

#include "Pitch.h"
#include "PrecisePitch.h"

namespace driver {

class SampleRing;
class Spectrum;
class Transform;
class ValueRing;

// Where the measures go.
struct MeasureOutputs {
    ValueRing& amplitudeRing;
    ValueRing& freqRing;
    ValueRing& f0Ring;
    Spectrum& spectrum;
};

class Measures {
public:
    static constexpr uint32_t kBatch = 1280;
    static constexpr int kBlock = 128;
    static constexpr int kBlocksPerBatch = kBatch / kBlock;
    static constexpr int kBins = 65;
    static constexpr double kBinHz = 183.10546875;
    static constexpr double kFullScale = 20800.0;

    Measures(SampleRing& adcRing, Transform& transform, const MeasureOutputs& outputs);

    // Consumes exactly kBatch samples at dspRead; the caller checks that they are pending.
    void ComputeMeasures();

    // Which estimator gives the pitch values; the rule unless the teacher
    // chose the precise one. Any thread; the next window uses it.
    void SetPitchMethod(PitchMethod method) { pitchMethod_.store(method); }
    PitchMethod GetPitchMethod() const { return pitchMethod_.load(); }

private:
    // One block of 128 samples: its level in dB and its magnitude spectrum.
    double AnalyseBlock(double* magnitudes);
    void FeedPitch(const int16_t* samples, int count);

    SampleRing& adcRing_;
    Transform& transform_;
    MeasureOutputs outputs_;
    // Not cleared between scans: the first F0 of a scan may span two.
    std::array<int16_t, kPitchWindow> pitchWindow_{};
    int pitchFill_ = 0;
    PrecisePitch precisePitch_;
    // The method of the last window (polling thread): a switch back to the
    // precise one starts it afresh, not from the voice and room heard before.
    PitchMethod windowMethod_ = PitchMethod::Rule;
    std::atomic<PitchMethod> pitchMethod_{PitchMethod::Rule};
};

}  // namespace driver
