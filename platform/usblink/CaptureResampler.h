#pragma once
// Takes a capture device's buffers at the device's rate and gives 16-bit
// mono samples at 23437.5 Hz. OnCapture runs on the audio callback and only
// mixes and queues; Drain runs on the consumer's thread and resamples.
#include <soxr.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/system/SpscRing.h"

namespace usblink {

class CaptureResampler {
public:
    explicit CaptureResampler(double deviceRate);
    ~CaptureResampler();
    CaptureResampler(const CaptureResampler&) = delete;
    CaptureResampler& operator=(const CaptureResampler&) = delete;

    bool Valid() const { return soxr_ != nullptr; }

    // Audio callback: interleaved frames of `channels` floats in -1..1,
    // multiplied by `gain` (the result clips when it becomes a sample).
    void OnCapture(const float* interleaved, size_t frames, int channels, float gain = 1.0f);

    // Consumer: appends every sample made from what was queued when it began.
    void Drain(std::vector<int16_t>& out);

    // Frames lost because the consumer fell two seconds behind.
    uint64_t DroppedFrames() const { return dropped_.load(std::memory_order_relaxed); }

private:
    platform::SpscRing<float> ring_;
    soxr_t soxr_ = nullptr;
    std::vector<float> input_;
    std::vector<float> output_;
    std::atomic<uint64_t> dropped_{0};
};

}  // namespace usblink
