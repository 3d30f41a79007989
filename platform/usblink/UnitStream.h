#pragma once
// What the unit sends while scanning: one 3-byte frame per sample,
// 0x55, low byte, high byte, at 23437.5 samples per second.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace usblink {

inline constexpr double kUnitSampleRate = 23437.5;
inline constexpr uint8_t kFrameSync = 0x55;
inline constexpr size_t kFrameBytes = 3;

// A value in sample units, rounded and held to the 16-bit range.
int16_t ClipToSample(double value);

// Audio in -1..1 as a sample (full scale 32768): ClipToSample(value * 32768),
// without its library call. A float times 32768 keeps at most 24 significant
// bits, so adding one half is exact and truncation rounds halves away from
// zero as lround does; NaN becomes 0 there too.
inline int16_t AudioToSample(float value) {
    const double x = value * 32768.0;
    if (!(x == x)) return 0;
    const double held = x < -32768.0 ? -32768.0 : (x > 32767.0 ? 32767.0 : x);
    return static_cast<int16_t>(static_cast<int32_t>(held + (held < 0 ? -0.5 : 0.5)));
}

// Appends one frame per sample to `out`.
void AppendFrames(const int16_t* samples, size_t count, std::vector<uint8_t>& out);

}  // namespace usblink
