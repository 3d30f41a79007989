/*
 * Passes raw samples from one writing thread to two cursors over a single circular buffer, without
 * locks. Push fills the slots first and then moves the write position with release order, which
 * Read pairs with an acquire load, so samples are visible before the position that covers them.
 * Outside Reset the reader's cursor is moved by Read alone: DropUnread leaves a numbered mark, and
 * the next Read jumps to it.
 */
#include "SampleRing.h"

#include <algorithm>

namespace driver {

void SampleRing::Push(int16_t sample) {
    const uint32_t write = adcWrite_.load(std::memory_order_relaxed);
    samples_[write].store(sample, std::memory_order_relaxed);
    adcWrite_.store(Next(write), std::memory_order_release);
    pendingSamples_.store(pendingSamples_.load(std::memory_order_relaxed) + 1,
                          std::memory_order_relaxed);
}

void SampleRing::Push(const int16_t* samples, uint32_t count) {
    uint32_t write = adcWrite_.load(std::memory_order_relaxed);
    for (uint32_t i = 0; i < count; ++i) {
        samples_[write].store(samples[i], std::memory_order_relaxed);
        write = Next(write);
    }
    adcWrite_.store(write, std::memory_order_release);
    pendingSamples_.store(pendingSamples_.load(std::memory_order_relaxed) + count,
                          std::memory_order_relaxed);
}

// count must not exceed pendingSamples(): the subtraction at the end is unsigned and would wrap.
void SampleRing::TakeForAnalysis(int16_t* out, uint32_t count) {
    uint32_t read = dspRead_.load(std::memory_order_relaxed);
    for (uint32_t i = 0; i < count; ++i) {
        out[i] = samples_[read].load(std::memory_order_relaxed);
        read = Next(read);
    }
    dspRead_.store(read, std::memory_order_relaxed);
    pendingSamples_.store(pendingSamples_.load(std::memory_order_relaxed) - count,
                          std::memory_order_relaxed);
}

void SampleRing::DropUnread() {
    const uint32_t write = adcWrite_.load(std::memory_order_relaxed);
    dspRead_.store(write, std::memory_order_relaxed);
    pendingSamples_.store(0, std::memory_order_relaxed);
    // The count tells a new drop from one already followed, even when both marks hold the same
    // position.
    const uint64_t drops = (dropMark_.load(std::memory_order_relaxed) >> 32) + 1;
    dropMark_.store((drops << 32) | write, std::memory_order_release);
}

uint32_t SampleRing::Read(int16_t* buffer, uint32_t max) {
    uint32_t read = adcRead_.load(std::memory_order_relaxed);
    const uint64_t mark = dropMark_.load(std::memory_order_acquire);
    const auto drops = static_cast<uint32_t>(mark >> 32);
    if (drops != dropsSeen_.load(std::memory_order_relaxed)) {
        dropsSeen_.store(drops, std::memory_order_relaxed);
        read = static_cast<uint32_t>(mark);
    }
    // The mark was loaded before the write position, so the position seen here is never older than
    // the mark's. Positions wrap: from 468749 to 2 is 2 + 468750 - 468749 = 3 samples, and equal
    // positions mean nothing to read.
    const uint32_t count = std::min(Distance(read, adcWrite()), max);
    for (uint32_t i = 0; i < count; ++i) {
        buffer[i] = samples_[read].load(std::memory_order_relaxed);
        read = Next(read);
    }
    adcRead_.store(read, std::memory_order_relaxed);
    return count;
}

void SampleRing::Reset() {
    adcWrite_.store(0, std::memory_order_relaxed);
    dspRead_.store(0, std::memory_order_relaxed);
    pendingSamples_.store(0, std::memory_order_relaxed);
    adcRead_.store(0, std::memory_order_relaxed);
    dropMark_.store(0, std::memory_order_relaxed);
    dropsSeen_.store(0, std::memory_order_relaxed);
}

}  // namespace driver
