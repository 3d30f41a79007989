#pragma once
// One measure's ring of 2048 values: single writer (the acquisition thread),
// single reader (the Read* exports). Each side moves only its own position;
// the writer never waits, so a reader 2048 values behind loses the oldest.
#include <array>
#include <atomic>
#include <cstdint>

namespace driver {

class ValueRing {
public:
    static constexpr uint16_t kSize = 2048;

    // Writer.
    void Push(double value);

    // Reader: copies pending values, oldest first, at most max.
    uint32_t Read(double* buffer, uint32_t max);
    // Reader: drains everything pending; false when nothing was.
    bool DrainOldest(double* oldest);

    // Both positions to 0. Only while the writer is known to be idle.
    void Reset();

private:
    static uint16_t Next(uint16_t position) {
        return static_cast<uint16_t>((position + 1) % kSize);
    }

    std::array<std::atomic<double>, kSize> values_{};
    std::atomic<uint16_t> read_{0};
    std::atomic<uint16_t> write_{0};
};

}  // namespace driver
