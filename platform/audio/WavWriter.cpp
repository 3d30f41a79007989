/*
 * Writes samples to a WAV file and rewrites the 44-byte header after each append, so the sizes
 * match the data while the file is still open. Open must succeed before Append; Close may be
 * called repeatedly and also runs on destruction.
 */
#include "WavWriter.h"

#include <algorithm>
#include <array>

namespace audio {
namespace {
// Lowest byte first, whatever the machine's own order: 24000 (0x5DC0) becomes C0 5D 00 00.
void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
void Put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}
}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int sampleRate, int channels) {
    // Reopening ends an earlier file first, and "wb" empties an existing one at the new path.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    sampleRate_ = sampleRate;
    channels_ = channels;
    dataBytes_ = 0;
    return file_ && WriteHeader();
}

bool WavWriter::WriteHeader() {
    std::array<uint8_t, 44> h{};
    const uint16_t blockAlign = static_cast<uint16_t>(channels_ * 2);
    std::copy_n("RIFF", 4, h.begin());
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data. Five samples
    // give 46.
    Put32(&h[4], 36 + dataBytes_);
    std::copy_n("WAVEfmt ", 8, h.begin() + 8);
    Put32(&h[16], 16);
    Put16(&h[20], 1);  // PCM
    Put16(&h[22], static_cast<uint16_t>(channels_));
    Put32(&h[24], static_cast<uint32_t>(sampleRate_));
    Put32(&h[28], static_cast<uint32_t>(sampleRate_) * blockAlign);
    Put16(&h[32], blockAlign);
    Put16(&h[34], 16);
    std::copy_n("data", 4, h.begin() + 36);
    Put32(&h[40], dataBytes_);
    // The end is remembered because writing the header moves the position to byte 44; without
    // going back, the next samples would overwrite earlier ones.
    const long end = std::ftell(file_);
    bool ok = std::fseek(file_, 0, SEEK_SET) == 0 &&
              std::fwrite(h.data(), 1, h.size(), file_) == h.size();
    if (end > 44) ok = ok && std::fseek(file_, end, SEEK_SET) == 0;
    return ok && std::fflush(file_) == 0;
}

bool WavWriter::Append(const int16_t* samples, size_t count) {
    if (!file_) return false;
    std::array<uint8_t, 2> bytes{};
    for (size_t i = 0; i < count; ++i) {
        Put16(bytes.data(), static_cast<uint16_t>(samples[i]));
        if (std::fwrite(bytes.data(), 1, 2, file_) != 2) return false;
    }
    // count is in samples over all channels, not frames.
    dataBytes_ += static_cast<uint32_t>(count * 2);
    return WriteHeader();
}

void WavWriter::Close() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace audio
