/*
 * Clamps and rounds values to 16-bit samples and appends them to a byte vector as frames.
 */
#include "UnitStream.h"

#include <algorithm>
#include <cmath>

namespace usblink {

int16_t ClipToSample(double value) {
    return static_cast<int16_t>(std::lround(std::clamp(value, -32768.0, 32767.0)));
}

void AppendFrames(const int16_t* samples, size_t count, std::vector<uint8_t>& out) {
    out.reserve(out.size() + count * kFrameBytes);
    for (size_t i = 0; i < count; ++i) {
        // -2 becomes 0xFFFE here and goes out as 55 FE FF.
        const auto value = static_cast<uint16_t>(samples[i]);
        out.push_back(kFrameSync);
        out.push_back(static_cast<uint8_t>(value & 0xFF));
        out.push_back(static_cast<uint8_t>(value >> 8));
    }
}

}  // namespace usblink
