// The unit's stream decoder, fed the input in reads of varying sizes, against
// a plain reading of the whole input at once.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "SampleRing.h"
#include "StreamDecoder.h"

namespace {

using driver::StreamDecoder;

// A frame wherever a sync byte starts one; other bytes skipped one by one.
std::vector<int16_t> PlainFrames(const uint8_t* data, size_t size) {
    std::vector<int16_t> samples;
    for (size_t i = 0; i + 2 < size;) {
        if (data[i] == StreamDecoder::kSync) {
            samples.push_back(static_cast<int16_t>(data[i + 1] | data[i + 2] << 8));
            i += 3;
        } else {
            ++i;
        }
    }
    return samples;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the read sizes; the ring must not wrap over unread samples.
    if (size < 1 || size > driver::SampleRing::kSize) return 0;
    uint32_t read = 1 + data[0] * 13u % StreamDecoder::kReadSize;
    ++data;
    --size;
    static driver::SampleRing ring;  // 20 s of samples: too big for the stack
    ring.Reset();
    StreamDecoder decoder(ring);
    for (size_t at = 0; at < size;) {
        const uint32_t n = static_cast<uint32_t>(std::min<size_t>(read, size - at));
        std::memcpy(decoder.ReadTarget(), data + at, n);
        decoder.Accept(n);
        if (decoder.rxFill() > 2) std::abort();  // only a frame's start may wait
        at += n;
        read = 1 + (read * 31 + 17) % StreamDecoder::kReadSize;
    }
    const std::vector<int16_t> expected = PlainFrames(data, size);
    std::vector<int16_t> got(expected.size() + 1);
    const uint32_t count = ring.Read(got.data(), static_cast<uint32_t>(got.size()));
    if (count != expected.size() || !std::equal(expected.begin(), expected.end(), got.begin()))
        std::abort();
    return 0;
}
