#pragma once
// A fixed single-producer, single-consumer ring. Each side writes only its
// own position (release) and reads the other's (acquire); nothing allocates
// after construction, so the producer may be an audio callback.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace usblink {

template <typename T>
class SpscRing {
public:
    explicit SpscRing(size_t capacity) : slots_(capacity + 1) {}

    // Producer: stores what fits and returns how many.
    size_t Push(const T* items, size_t count) {
        const size_t write = write_.load(std::memory_order_relaxed);
        const size_t read = read_.load(std::memory_order_acquire);
        const size_t free = (read + slots_.size() - write - 1) % slots_.size();
        const size_t take = std::min(count, free);
        for (size_t i = 0; i < take; ++i) slots_[(write + i) % slots_.size()] = items[i];
        write_.store((write + take) % slots_.size(), std::memory_order_release);
        return take;
    }

    // Consumer: takes up to `count` items and returns how many.
    size_t Pop(T* items, size_t count) {
        const size_t read = read_.load(std::memory_order_relaxed);
        const size_t write = write_.load(std::memory_order_acquire);
        const size_t held = (write + slots_.size() - read) % slots_.size();
        const size_t take = std::min(count, held);
        for (size_t i = 0; i < take; ++i) items[i] = slots_[(read + i) % slots_.size()];
        read_.store((read + take) % slots_.size(), std::memory_order_release);
        return take;
    }

private:
    std::vector<T> slots_;
    std::atomic<size_t> write_{0};
    std::atomic<size_t> read_{0};
};

}  // namespace usblink
