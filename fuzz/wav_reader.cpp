// The sound output's WAV reader against a plain reading of the same bytes:
// the samples after the 44-byte header, as many as the data size at byte 40,
// the file and the buffer allow.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzFile.h"
#include "host/SoundOutput.h"

namespace {

constexpr size_t kHeader = 44;
constexpr size_t kDataSizeAt = 40;

std::vector<int16_t> PlainSamples(const uint8_t* data, size_t size, size_t capacity) {
    if (size < kHeader) return {};
    uint32_t dataSize = 0;
    for (int i = 3; i >= 0; --i) dataSize = dataSize << 8 | data[kDataSizeAt + i];
    const size_t count = std::min({size_t{dataSize} / 2, capacity, (size - kHeader) / 2});
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(data[kHeader + 2 * i] | data[kHeader + 2 * i + 1] << 8);
    return samples;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t capacity = data[0] * 7u;  // buffers of many sizes, 0 included
    ++data;
    --size;
    const std::string& path = fuzz::WriteScratchFile(data, size, ".wav");
    std::vector<int16_t> buffer(capacity + 1, 0x5A5A);  // one guard sample past the end
    int32_t count = -1;
    if (!vox::ReadWavFile(path, buffer.data(), capacity, count)) std::abort();
    const std::vector<int16_t> expected = PlainSamples(data, size, capacity);
    if (count != static_cast<int32_t>(expected.size()) ||
        !std::equal(expected.begin(), expected.end(), buffer.begin()) || buffer[capacity] != 0x5A5A)
        std::abort();
    return 0;
}
