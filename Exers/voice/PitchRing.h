#pragma once
// The smoothing ring of a pitch exercise: the last N pitch values (Hz) and
// their mean. One per exercise class, kept for the life of the program.
// Written and averaged on the polling thread only; cleared on the UI thread
// while the window does not measure.
#include <array>
#include <cstddef>

namespace voice {

class PitchRing {
public:
    static constexpr std::size_t kMaxSize = 10;

    explicit PitchRing(std::size_t size) : size_(size) {}

    void Clear() {
        values_.fill(0.0);
        pos_ = 0;
    }
    void Push(double value) {
        values_[pos_] = value;
        pos_ = (pos_ + 1) % size_;
    }
    // The mean of all N entries; entries not written yet count as 0.
    double Average() const {
        double sum = 0.0;
        for (std::size_t i = 0; i < size_; ++i) sum += values_[i];
        return sum * (1.0 / static_cast<double>(size_));
    }
    std::size_t Size() const { return size_; }

private:
    std::size_t size_;
    std::size_t pos_ = 0;
    std::array<double, kMaxSize> values_{};
};

// The ring of an exercise class, made on first use and kept for the program's life.
template <class Form, std::size_t size>
PitchRing& RingOf() {
    static PitchRing ring(size);
    return ring;
}

}  // namespace voice
