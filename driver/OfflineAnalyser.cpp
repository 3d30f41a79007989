#include "OfflineAnalyser.h"

#include <algorithm>

namespace driver {

OfflineAnalyser::OfflineAnalyser()
    : measures_(adcRing_, transform_,
                MeasureOutputs{amplitudeRing_, freqRing_, f0Ring_, spectrum_}) {
    spectrum_.Fill(Spectrum::kFloorDb);
    transform_.Create();
}

// Pushed up to the next batch boundary at a time; every batch is computed as
// soon as it is complete, so the rows are those of a sample-by-sample feed.
void OfflineAnalyser::Feed(const int16_t* samples, size_t count, const RowSink& sink) {
    while (count > 0) {
        const auto take = static_cast<uint32_t>(
            std::min<size_t>(count, Measures::kBatch - adcRing_.pendingSamples()));
        adcRing_.Push(samples, take);
        samples += take;
        count -= take;
        if (adcRing_.pendingSamples() >= Measures::kBatch) {
            measures_.ComputeMeasures();
            EmitRow(sink);
        }
    }
}

void OfflineAnalyser::EmitRow(const RowSink& sink) {
    MeasureRow row;
    amplitudeRing_.Read(&row.loudness, 1);
    freqRing_.Read(&row.frequency, 1);
    // The ring is empty after every odd batch, and f0 then keeps its default 0.
    row.hasF0 = f0Ring_.Read(&row.f0, 1) == 1;
    spectrum_.CopyTo(row.spectrum.data());
    sink(row);
}

}  // namespace driver
