#pragma once
// Writes 16-bit PCM to a canonical 44-byte-header WAV file as it arrives; the
// header's sizes are brought up to date after every write.
#include <cstdint>
#include <cstdio>
#include <string>

namespace audio {

class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    bool Open(const std::string& path, int sampleRate, int channels);
    bool Append(const int16_t* samples, size_t count);
    void Close();
    uint32_t DataBytes() const { return dataBytes_; }

private:
    bool WriteHeader();

    std::FILE* file_ = nullptr;
    int sampleRate_ = 0;
    int channels_ = 0;
    uint32_t dataBytes_ = 0;
};

}  // namespace audio
