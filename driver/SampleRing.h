#pragma once
// adcRing: the last 20 s of raw samples. One writer (the acquisition thread)
// and two cursors behind it: dspRead for the analysis on the same thread and
// adcRead for ReadADCData on the caller's side. No overrun guard: a cursor
// that falls a whole ring behind finds its samples overwritten.
#include <array>
#include <atomic>
#include <cstdint>

namespace driver {

class SampleRing {
public:
    static constexpr uint32_t kSize = 468750;  // 20 s at 23437.5 samples/s

    // Acquisition thread: store at adcWrite, then publish it.
    void Push(int16_t sample);
    // Acquisition thread: the samples in turn, published once at the end.
    void Push(const int16_t* samples, uint32_t count);
    uint32_t adcWrite() const { return adcWrite_.load(std::memory_order_acquire); }

    // Acquisition thread: the analysis cursor.
    uint32_t pendingSamples() const { return pendingSamples_.load(std::memory_order_relaxed); }
    // count samples from dspRead on; dspRead moves past them.
    void TakeForAnalysis(int16_t* out, uint32_t count);

    // Acquisition thread, on a receive overrun: everything not yet analysed or
    // delivered is dropped. The delivery cursor belongs to the reader, so the
    // reader moves it when it next reads.
    void DropUnread();

    // Reader side (ReadADCData): at most max samples from adcRead on.
    uint32_t Read(int16_t* buffer, uint32_t max);

    // Every position back to 0. Only while the writer is known to be idle.
    void Reset();

    static uint32_t Next(uint32_t position) { return position + 1 == kSize ? 0 : position + 1; }
    static uint32_t Distance(uint32_t from, uint32_t to) {
        return to >= from ? to - from : to + kSize - from;
    }

private:
    std::array<std::atomic<int16_t>, kSize> samples_{};
    std::atomic<uint32_t> adcWrite_{0};
    std::atomic<uint32_t> dspRead_{0};
    std::atomic<uint32_t> pendingSamples_{0};
    std::atomic<uint32_t> adcRead_{0};
    // Written by the writer: drop count in the high half, the position to
    // resume from in the low half, so the reader sees both at once.
    std::atomic<uint64_t> dropMark_{0};
    std::atomic<uint32_t> dropsSeen_{0};  // the reader's copy of the count
};

}  // namespace driver
