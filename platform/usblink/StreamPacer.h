#pragma once
// Keeps a stream at 23437.5 samples per second by a steady clock: samples
// become due as their time comes, never ahead of it, and a late caller
// catches up without drift.
#include <chrono>
#include <cstdint>

namespace usblink {

class StreamPacer {
public:
    using Clock = std::chrono::steady_clock;

    void Start(Clock::time_point now);
    // Samples whose time has come and that have not been taken yet.
    uint64_t Due(Clock::time_point now) const;
    void Take(uint64_t samples) { taken_ += samples; }
    // Forgets samples that were not taken (a stalled producer does not burst).
    void Skip(Clock::time_point now) { taken_ += Due(now); }
    // When `more` samples beyond those taken are all due (never earlier).
    Clock::time_point DueAt(uint64_t more) const;

private:
    Clock::time_point start_{};
    uint64_t taken_ = 0;
};

}  // namespace usblink
