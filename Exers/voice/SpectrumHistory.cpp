/*
 * Keeps a ring of spectra with a running sum per band: Add swaps the oldest row for the new one,
 * and Mean reads straight from the sum.
 */
#include "SpectrumHistory.h"

#include <algorithm>
#include <cassert>

namespace voice {

SpectrumHistory::SpectrumHistory() : cells_(kRows * kBands, kFloor) { RecountSums(); }

void SpectrumHistory::Fill() {
    std::fill(cells_.begin(), cells_.end(), kFloor);
    RecountSums();
}

void SpectrumHistory::Add(std::span<const double> spectrum) {
    assert(spectrum.size() > kBands);
    double* row = &cells_[position_ * kBands];
    for (int i = 0; i < kBands; ++i) {
        const double value = spectrum[i + 1] * 10.0;
        // Needs the old cell before it is overwritten; a floor cell of -800 replaced by -300 adds
        // 500, which lifts the mean by 0.5.
        sums_[i] += value - row[i];
        row[i] = value;
    }
    position_ = (position_ + 1) % kRows;
    if (position_ == 0) RecountSums();
}

SpectrumHistory::Means SpectrumHistory::AllMeans() const {
    Means means;
    for (int i = 0; i < kBands; ++i) means[i] = Mean(i);
    return means;
}

void SpectrumHistory::RecountSums() {
    sums_.fill(0.0);
    for (int row = 0; row < kRows; ++row) {
        for (int i = 0; i < kBands; ++i) sums_[i] += cells_[row * kBands + i];
    }
}

}  // namespace voice
