/*
 * Passes values between two threads without a lock; equal positions mean that nothing is pending.
 */
#include "ValueRing.h"

namespace driver {

void ValueRing::Push(double value) {
    const uint16_t write = write_.load(std::memory_order_relaxed);
    values_[write].store(value, std::memory_order_relaxed);
    // Stored after the value, with release, so a reader that sees the new position also sees the
    // value.
    write_.store(Next(write), std::memory_order_release);
}

uint32_t ValueRing::Read(double* buffer, uint32_t max) {
    uint16_t read = read_.load(std::memory_order_relaxed);
    const uint16_t write = write_.load(std::memory_order_acquire);
    uint32_t count = 0;
    // After position 2047 comes 0, so the test is for inequality, not order.
    while (read != write && count < max) {
        buffer[count++] = values_[read].load(std::memory_order_relaxed);
        read = Next(read);
    }
    read_.store(read, std::memory_order_release);
    return count;
}

bool ValueRing::DrainOldest(double* oldest) {
    const uint16_t read = read_.load(std::memory_order_relaxed);
    const uint16_t write = write_.load(std::memory_order_acquire);
    if (read == write) {
        return false;
    }
    *oldest = values_[read].load(std::memory_order_relaxed);
    // Skips to the position loaded above; values pushed since then stay pending.
    read_.store(write, std::memory_order_release);
    return true;
}

void ValueRing::Reset() {
    read_.store(0, std::memory_order_relaxed);
    write_.store(0, std::memory_order_relaxed);
}

}  // namespace driver
