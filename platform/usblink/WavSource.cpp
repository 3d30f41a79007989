#include "WavSource.h"

#include <fcntl.h>
#include <sndfile.h>
#include <soxr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>

#include "UnitStream.h"
#include "platform/system/FileWrite.h"

namespace usblink {
namespace {

std::vector<float> ReadMono(SNDFILE* file, const SF_INFO& info) {
    std::vector<float> interleaved(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t frames = sf_readf_float(file, interleaved.data(), info.frames);
    std::vector<float> mono(static_cast<size_t>(std::max<sf_count_t>(frames, 0)));
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += interleaved[i * info.channels + c];
        mono[i] = sum / info.channels;
    }
    return mono;
}

// The library's own reason is English; the people reading this do not need it.
std::string WhyNotOpened(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return "файл не найден";
    if (std::filesystem::is_directory(path, ignored)) return "это папка, а не файл";
    switch (sf_error(nullptr)) {
        case SF_ERR_UNRECOGNISED_FORMAT:
            return "формат файла не распознан";
        case SF_ERR_MALFORMED_FILE:
            return "файл повреждён";
        case SF_ERR_UNSUPPORTED_ENCODING:
            return "такая запись звука не поддерживается";
        default:
            break;
    }
    // The library's other codes are about what the header says; a file that
    // opens for reading has a header it could not make sense of.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return "неверный заголовок файла (число каналов, частота или размер)";
    }
    return errno == EACCES ? "нет прав на чтение" : platform::SystemErrorText(errno);
}

}  // namespace

std::optional<std::vector<int16_t>> LoadAudioFile(const std::string& path, double rate,
                                                  std::string* error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        *error = "Не удалось открыть звуковой файл " + path + ": " + WhyNotOpened(path);
        return std::nullopt;
    }
    const std::vector<float> mono = ReadMono(file, info);
    sf_close(file);
    if (mono.empty()) {
        *error = "В звуковом файле " + path + " нет ни одного отсчёта";
        return std::nullopt;
    }

    std::vector<float> resampled(
        static_cast<size_t>(std::ceil(mono.size() * rate / info.samplerate)) + 16);
    size_t produced = resampled.size();
    if (info.samplerate != rate) {
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        const soxr_error_t failed =
            soxr_oneshot(info.samplerate, rate, 1, mono.data(), mono.size(), nullptr,
                         resampled.data(), resampled.size(), &produced, &io, &quality, nullptr);
        if (failed) {
            *error = "Не удалось пересчитать частоту файла " + path + ": " + failed;
            return std::nullopt;
        }
    } else {
        resampled = mono;
        produced = mono.size();
    }

    std::vector<int16_t> samples(produced);
    for (size_t i = 0; i < produced; ++i) samples[i] = AudioToSample(resampled[i]);
    return samples;
}

WavSource::WavSource(std::vector<int16_t> samples, bool loop)
    : samples_(std::move(samples)), loop_(loop) {}

size_t WavSource::Pull(int16_t* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        if (position_ >= samples_.size()) {
            if (!loop_ || samples_.empty()) {
                std::fill(out + done, out + count, int16_t{0});
                return count;
            }
            position_ = 0;
        }
        const size_t take = std::min(count - done, samples_.size() - position_);
        std::copy_n(samples_.begin() + position_, take, out + done);
        position_ += take;
        done += take;
    }
    return count;
}

}  // namespace usblink
