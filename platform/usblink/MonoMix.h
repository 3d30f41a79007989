#pragma once
// Interleaved frames of a file or a capture device as one channel.
#include <cstddef>

namespace usblink {

// mono[i] = gain × the mean of frame i's channels.
inline void MixToMono(const float* interleaved, size_t frames, int channels, float gain,
                      float* mono) {
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += interleaved[i * channels + c];
        mono[i] = sum * gain / channels;
    }
}

}  // namespace usblink
