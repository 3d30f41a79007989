#pragma once
// Interleaved frames of a file or a capture device as one channel.
#include <cstddef>

namespace usblink {

// mono[i] = gain × the mean of frame i's channels.
inline void MixToMono(const float* interleaved, size_t frames, int channels, float gain,
                      float* mono) {
    if (channels == 1) {
        // The general sum below with one term, in a loop the compiler vectorises.
        for (size_t i = 0; i < frames; ++i) mono[i] = (0.0f + interleaved[i]) * gain;
        return;
    }
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += interleaved[i * channels + c];
        mono[i] = sum * gain / channels;
    }
}

}  // namespace usblink
