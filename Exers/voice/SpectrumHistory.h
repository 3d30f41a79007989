#pragma once
// The spectre's memory: bands 1..64 of the last 1000 spectra it was handed,
// in tenths of a dB, and their column means. The polling thread hands the
// same spectrum many times, so the means are kept as running column sums:
// 64 additions per spectrum instead of 64000. Single writer; the owner
// publishes the means to other threads.
#include <array>
#include <span>
#include <vector>

namespace voice {

class SpectrumHistory {
public:
    static constexpr int kRows = 1000;
    static constexpr int kBands = 64;         // bands 1..64 of the spectrum
    static constexpr double kFloor = -800.0;  // the spectrum's floor times 10

    using Means = std::array<double, kBands>;

    SpectrumHistory();

    // Every cell to the floor; the write position stays where it is.
    void Fill();
    // Bands 1..64 of a 65-band spectrum (dB), times 10, into the row at the
    // write position, which then advances and wraps after the last row.
    void Add(std::span<const double> spectrum);

    // Mean of column i (band i + 1) over all rows.
    double Mean(int i) const { return sums_[i] * (1.0 / kRows); }
    Means AllMeans() const;
    int Position() const { return position_; }
    double Cell(int row, int i) const { return cells_[row * kBands + i]; }

private:
    // Sums made afresh from the cells, so rounding cannot pile up over a
    // lesson of running updates.
    void RecountSums();

    std::vector<double> cells_;  // kRows x kBands, row by row
    std::array<double, kBands> sums_{};
    int position_ = 0;
};

}  // namespace voice
