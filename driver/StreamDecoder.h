#pragma once
// Finds the unit's 3-byte frames (0x55, sample low, sample high) in the bytes
// read and appends their samples to the sample ring. Acquisition thread only.
#include <array>
#include <cstdint>

namespace driver {

class SampleRing;

class StreamDecoder {
public:
    static constexpr uint8_t kSync = 0x55;
    static constexpr uint32_t kReadSize = 2048;

    explicit StreamDecoder(SampleRing& adcRing) : adcRing_(adcRing) {}

    // Decodes whole frames, skipping bytes outside a frame one at a time.
    // Returns the position of the first byte not consumed (at most 2 remain).
    static uint32_t DecodeFrames(const uint8_t* buffer, uint32_t length, SampleRing& adcRing);

    // Room for the next read of kReadSize bytes, after the bytes kept.
    uint8_t* ReadTarget() { return rxBuffer_.data() + rxFill_; }
    // Takes count freshly read bytes: decodes and keeps the unfinished frame.
    void Accept(uint32_t count);
    void Clear() { rxFill_ = 0; }
    uint32_t rxFill() const { return rxFill_; }

private:
    SampleRing& adcRing_;
    std::array<uint8_t, 4096> rxBuffer_{};
    uint32_t rxFill_ = 0;
};

}  // namespace driver
