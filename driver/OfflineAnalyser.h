#pragma once
// The driver's measure computation run over recorded samples instead of the
// unit's stream: the same rings, the same code, one row per 1280 samples.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "Measures.h"
#include "SampleRing.h"
#include "Spectrum.h"
#include "Transform.h"
#include "ValueRing.h"

namespace driver {

struct MeasureRow {
    double loudness = 0.0;   // dB
    double frequency = 0.0;  // Hz
    bool hasF0 = false;      // an F0 is computed every second batch
    double f0 = 0.0;         // Hz
    std::array<double, Spectrum::kBins> spectrum{};
};

class OfflineAnalyser {
public:
    using RowSink = std::function<void(const MeasureRow&)>;

    OfflineAnalyser();
    // False when the transform could not be made.
    bool Ready() const { return transform_.Ready(); }

    // The pitch estimator of the following batches.
    void SetPitchMethod(PitchMethod method) { measures_.SetPitchMethod(method); }

    // Appends samples; calls sink once for every completed batch.
    void Feed(const int16_t* samples, size_t count, const RowSink& sink);

private:
    void EmitRow(const RowSink& sink);

    SampleRing adcRing_;
    ValueRing amplitudeRing_;
    ValueRing freqRing_;
    ValueRing f0Ring_;
    Spectrum spectrum_;
    Transform transform_;
    Measures measures_;
};

}  // namespace driver
