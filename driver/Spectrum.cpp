/*
 * Relaxed atomics keep each bin whole but promise no order between bins.
 */
#include "Spectrum.h"

namespace driver {

void Spectrum::Fill(double value) {
    for (auto& bin : bins_) {
        bin.store(value, std::memory_order_relaxed);
    }
}

void Spectrum::CopyTo(double* buffer) const {
    for (int k = 0; k < kBins; ++k) {
        buffer[k] = Get(k);
    }
}

}  // namespace driver
