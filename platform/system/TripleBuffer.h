#pragma once
// The latest value of one writer for one reader, never torn and never
// waiting. Three slots: the writer fills its own and swaps it with the
// middle one; the reader swaps the middle one with its own when something
// new was published. Each slot is touched by one side at a time, so a value
// of any size (a whole spectrum, a whole batch) crosses intact.
#include <array>
#include <atomic>
#include <cstdint>

namespace platform {

template <typename T>
class TripleBuffer {
public:
    // Writer: the slot to fill; it stays the writer's until Publish.
    T& Back() { return slots_[back_]; }

    // Writer: makes the filled slot the latest value.
    void Publish() { back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & kIndex; }

    // Reader: the latest published value (a default-initialised T before
    // any, so T sets its own defaults where they are read).
    // It stays valid and unchanged until the next Latest on this side.
    const T& Latest() {
        if (middle_.load(std::memory_order_relaxed) & kFresh)
            front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndex;
        return slots_[front_];
    }

private:
    static constexpr uint8_t kIndex = 0x3;
    static constexpr uint8_t kFresh = 0x4;

    std::array<T, 3> slots_;  // default-initialised: large arrays stay untouched
    std::atomic<uint8_t> middle_{1};
    uint8_t back_ = 0;   // writer only
    uint8_t front_ = 2;  // reader only
};

}  // namespace platform
