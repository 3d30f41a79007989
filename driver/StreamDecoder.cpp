/*
 * Joins each read to the tail kept from the last one, pushes the samples of whole frames and moves
 * the new tail to the front.
 */
#include "StreamDecoder.h"

#include <algorithm>
#include <cstring>

#include "SampleRing.h"

namespace driver {

uint32_t StreamDecoder::DecodeFrames(const uint8_t* buffer, uint32_t length, SampleRing& adcRing) {
    uint32_t position = 0;
    while (position + 2 < length) {
        if (buffer[position] == kSync) {
            // Bytes 0x55 0x34 0x12 give 0x1234, or 4660.
            const auto sample =
                static_cast<int16_t>(buffer[position + 1] | (buffer[position + 2] << 8));
            adcRing.Push(sample);
            position += 3;
        } else {
            ++position;
        }
    }
    return position;
}

void StreamDecoder::Accept(uint32_t count) {
    // At most 2 kept bytes plus 2048 stay within the 4096 of the buffer.
    rxFill_ += std::min(count, kReadSize);
    if (rxFill_ > 2) {
        const uint32_t consumed = DecodeFrames(rxBuffer_.data(), rxFill_, adcRing_);
        std::memmove(rxBuffer_.data(), rxBuffer_.data() + consumed, rxFill_ - consumed);
        rxFill_ -= consumed;
    }
}

}  // namespace driver
