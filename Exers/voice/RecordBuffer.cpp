/*
 * Keeps one recording in a fixed-size block that is allocated on first need and reused after
 * Clear.
 */
#include "RecordBuffer.h"

#include <algorithm>

int32_t RecordBuffer::Append(const int16_t* samples, int32_t count) {
    const int32_t held = count_;
    // With 359900 held and 500 offered, 100 are taken; a full buffer or a negative count gives 0.
    const int32_t taken = std::clamp(kCapacity - held, 0, std::max(count, 0));
    if (taken == 0 || !samples) return 0;
    Reserve();
    std::copy_n(samples, taken, samples_.get() + held);
    count_ = held + taken;
    return taken;
}

void RecordBuffer::CopyFrom(const RecordBuffer& other) {
    if (&other == this) return;
    const int32_t n = other.Count();
    if (n > 0) {
        Reserve();
        std::copy_n(other.samples_.get(), n, samples_.get());
    }
    count_ = n;
}

void RecordBuffer::Reserve() {
    if (!samples_) samples_ = std::make_unique_for_overwrite<int16_t[]>(kCapacity);
}
