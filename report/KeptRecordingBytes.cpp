/*
 * Turns 16-bit samples into a FLAC stream held in a string and back, and contours into raw float32
 * values and back. libsndfile works on files, so five callbacks over a memory buffer with one
 * position stand in for a file, both when encoding and when decoding. Encoding hands out the
 * buffer only after the sound handle is closed; decoding answers nothing for bytes that do not
 * open as mono FLAC or that yield fewer samples than announced.
 */
#include "KeptRecordingBytes.h"

#include <sndfile.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace report {
namespace {

// A FLAC stream in memory as libsndfile's virtual file.
struct MemoryFile {
    std::string bytes;
    sf_count_t at = 0;
};

sf_count_t Length(void* file) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(file)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* file) {
    auto* f = static_cast<MemoryFile*>(file);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->at : Length(file);
    // Keeps the position between 0 and the length, so that Read never gets a negative rest: in 100
    // bytes, a seek to 120 lands on 100.
    f->at = std::clamp<sf_count_t>(base + offset, 0, Length(file));
    return f->at;
}

sf_count_t Read(void* to, sf_count_t count, void* file) {
    auto* f = static_cast<MemoryFile*>(file);
    const sf_count_t n = std::min(count, Length(file) - f->at);
    std::memcpy(to, f->bytes.data() + f->at, static_cast<size_t>(n));
    f->at += n;
    return n;
}

sf_count_t Write(const void* from, sf_count_t count, void* file) {
    auto* f = static_cast<MemoryFile*>(file);
    const auto end = static_cast<size_t>(f->at + count);
    // Only a write past the end grows the buffer; one after a seek back, as for the header,
    // overwrites in place.
    if (f->bytes.size() < end) f->bytes.resize(end);
    std::memcpy(f->bytes.data() + f->at, from, static_cast<size_t>(count));
    f->at += count;
    return count;
}

sf_count_t Tell(void* file) { return static_cast<MemoryFile*>(file)->at; }

SF_VIRTUAL_IO kMemoryIo{Length, Seek, Read, Write, Tell};

struct Closer {
    void operator()(SNDFILE* sound) const { sf_close(sound); }
};
using Sound = std::unique_ptr<SNDFILE, Closer>;

static_assert(std::endian::native == std::endian::little,
              "contours are packed as the CPU holds them");

}  // namespace

std::string EncodeFlac(const std::vector<int16_t>& samples, int32_t sampleRate) {
    MemoryFile file;
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    {
        // The handle lives in its own scope because closing it still writes into file, whose bytes
        // are moved out below.
        Sound sound(sf_open_virtual(&kMemoryIo, SFM_WRITE, &info, &file));
        if (!sound) throw std::runtime_error(sf_strerror(nullptr));
        const auto count = static_cast<sf_count_t>(samples.size());
        if (sf_write_short(sound.get(), samples.data(), count) != count)
            throw std::runtime_error(sf_strerror(sound.get()));
    }  // closing writes the stream's header
    return std::move(file.bytes);
}

std::optional<std::vector<int16_t>> DecodeFlac(const std::string& flac) {
    MemoryFile file{flac};
    // Left zeroed for reading: libsndfile fills in format, channels and frame count from the
    // stream.
    SF_INFO info{};
    Sound sound(sf_open_virtual(&kMemoryIo, SFM_READ, &info, &file));
    if (!sound || info.channels != 1 || (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_FLAC)
        return std::nullopt;
    std::vector<int16_t> samples(static_cast<size_t>(info.frames));
    const sf_count_t read = sf_read_short(sound.get(), samples.data(), info.frames);
    if (read != info.frames) return std::nullopt;
    return samples;
}

std::string PackContour(const std::vector<double>& values) {
    std::string bytes(values.size() * sizeof(float), '\0');
    for (size_t i = 0; i < values.size(); ++i) {
        const auto value = static_cast<float>(values[i]);
        std::memcpy(bytes.data() + i * sizeof(float), &value, sizeof(float));
    }
    return bytes;
}

std::vector<double> UnpackContour(const std::string& bytes) {
    // Integer division: 10 bytes give 2 values.
    std::vector<double> values(bytes.size() / sizeof(float));
    for (size_t i = 0; i < values.size(); ++i) {
        float value = 0;
        std::memcpy(&value, bytes.data() + i * sizeof(float), sizeof(float));
        values[i] = value;
    }
    return values;
}

}  // namespace report
