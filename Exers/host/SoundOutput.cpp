/*
 * Plays caller-owned samples through a single output device and reads WAV files into caller-owned
 * buffers. OpenSound creates the device that the play, stop and query functions share, and they
 * answer false while there is none. ReadWavFile needs no device.
 */
#include "host/SoundOutput.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdio>
#include <memory>

#include "host/HostState.h"
#include "platform/audio/WaveOut.h"
#include "platform/system/Paths.h"

namespace vox {
namespace {
constexpr size_t kWavHeaderBytes = 44;
constexpr size_t kDataSizeOffset = 40;

static_assert(std::endian::native == std::endian::little,
              "WAV samples are read as they lie in the file");

std::unique_ptr<audio::WaveOut>& Device() {
    static std::unique_ptr<audio::WaveOut> device;
    return device;
}

uint32_t DataSize(const std::array<uint8_t, kWavHeaderBytes>& header) {
    uint32_t size = 0;
    // Builds the little-endian size from its highest byte down: bytes 80 BB 00 00 give 0xBB80 =
    // 48000 bytes, which is 24000 samples or one second.
    for (int i = 3; i >= 0; --i) size = (size << 8) | header[kDataSizeOffset + i];
    return size;
}
}  // namespace

bool OpenSound() {
    // A second call keeps the device that is already open.
    if (!Device()) Device() = audio::OpenWaveOut(audio::WaveFormat{kSoundSampleRate, 1});
    return Device() != nullptr;
}

bool CloseSound() {
    Device().reset();
    return true;
}

bool PlaySamples(const int16_t* samples, int32_t count) {
    if (!soundReady || count <= 0 || !samples || !Device()) return false;
    return Device()->Play(samples, static_cast<size_t>(count));
}

bool StopSound() { return Device() && Device()->Stop(); }

bool IsSoundPlaying() { return Device() && Device()->IsPlaying(); }

bool ReadWavFile(std::string_view path, int16_t* buffer, size_t capacity, int32_t& count) {
    std::FILE* file = std::fopen(platform::ResolvePath(path).c_str(), "rb");
    if (!file) return false;
    std::array<uint8_t, kWavHeaderBytes> header{};
    // A file shorter than the header leads to a limit of 0, so the function returns true with
    // count 0.
    const bool whole = std::fread(header.data(), 1, header.size(), file) == header.size();
    // Never past the caller's buffer, whatever the header claims.
    const size_t limit =
        whole ? std::min<size_t>({DataSize(header) / 2, capacity, size_t{INT32_MAX}}) : 0;
    count = 0;
    // Takes the number of samples really read, which is below the limit when the file ends early.
    if (buffer && limit > 0)
        count = static_cast<int32_t>(std::fread(buffer, sizeof(int16_t), limit, file));
    std::fclose(file);
    return true;
}

}  // namespace vox
