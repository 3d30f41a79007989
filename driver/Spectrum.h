#pragma once
// The latest 65-bin spectrum in dB, overwritten in place by the acquisition
// thread and copied by ReadSpectre; a copy may mix bins of two computations.
#include <array>
#include <atomic>

namespace driver {

class Spectrum {
public:
    static constexpr int kBins = 65;
    static constexpr double kFloorDb = -80.0;

    void Set(int bin, double value) { bins_[bin].store(value, std::memory_order_relaxed); }
    double Get(int bin) const { return bins_[bin].load(std::memory_order_relaxed); }
    void Fill(double value);
    void CopyTo(double* buffer) const;

private:
    std::array<std::atomic<double>, kBins> bins_{};  // 0.0 at load
};

}  // namespace driver
