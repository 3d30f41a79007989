#pragma once
// A fixed single-producer, single-consumer ring. Each side writes only its
// own position (release) and reads the other's (acquire); nothing allocates
// after construction, so the producer may be an audio callback or the
// polling thread.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>

namespace platform {

template <typename T>
class SpscRing {
public:
    // The slots are left uninitialised: a large ring that is never filled
    // costs address space, not resident memory.
    explicit SpscRing(size_t capacity) : size_(capacity + 1), slots_(new T[capacity + 1]) {}

    size_t Capacity() const { return size_ - 1; }

    // Producer: stores what fits and returns how many.
    size_t Push(const T* items, size_t count) {
        const size_t write = write_.load(std::memory_order_relaxed);
        const size_t read = read_.load(std::memory_order_acquire);
        const size_t take = std::min(count, (read + size_ - write - 1) % size_);
        const size_t first = std::min(take, size_ - write);
        std::copy_n(items, first, &slots_[write]);
        if (take > first) std::copy_n(items + first, take - first, &slots_[0]);
        write_.store((write + take) % size_, std::memory_order_release);
        return take;
    }

    // Consumer: takes up to `count` items and returns how many.
    size_t Pop(T* items, size_t count) {
        const size_t read = read_.load(std::memory_order_relaxed);
        const size_t take = std::min(count, HeldFrom(read));
        const size_t first = std::min(take, size_ - read);
        std::copy_n(&slots_[read], first, items);
        if (take > first) std::copy_n(&slots_[0], take - first, items + first);
        read_.store((read + take) % size_, std::memory_order_release);
        return take;
    }

    // Consumer: how many items wait.
    size_t Held() const { return HeldFrom(read_.load(std::memory_order_relaxed)); }

    // Consumer: drops everything that waits.
    void Discard() {
        read_.store(write_.load(std::memory_order_acquire), std::memory_order_release);
    }

private:
    size_t HeldFrom(size_t read) const {
        return (write_.load(std::memory_order_acquire) + size_ - read) % size_;
    }

    const size_t size_;
    std::unique_ptr<T[]> slots_;
    std::atomic<size_t> write_{0};
    std::atomic<size_t> read_{0};
};

}  // namespace platform
