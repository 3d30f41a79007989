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

// Audio in -1..1 as a sample (full scale 32768).
inline int16_t AudioToSample(float value) { return ClipToSample(value * 32768.0); }

// Appends one frame per sample to `out`.
void AppendFrames(const int16_t* samples, size_t count, std::vector<uint8_t>& out);

}  // namespace usblink
