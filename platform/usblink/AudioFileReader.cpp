/*
 * Turns a sound file into a stream of 16-bit mono blocks for a sink. StreamAudioFile opens and
 * closes the file, and StreamOpenFile loops over it: read a block, mix it to mono, pass it through
 * BlockResampler, and at the end flush what the filter still holds. Errors from the resampler stay
 * in its error_ field and become a message only after the loop. The sink may already have received
 * samples when a call fails.
 */
#include "AudioFileReader.h"

#include <fcntl.h>
#include <sndfile.h>
#include <soxr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <vector>

#include "MonoMix.h"
#include "UnitStream.h"
#include "platform/system/FileWrite.h"

namespace usblink {
namespace {

// Room for the resampler's output of one block, and for its tail.
constexpr size_t kOutputMargin = 64;

// The library's own reason is English; the people reading this do not need it.
std::string WhyNotOpened(const std::string& path) {
    // The two checks on the path come first because they give a plainer reason than the library's
    // code does.
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return "файл не найден";
    if (std::filesystem::is_directory(path, ignored)) return "это папка, а не файл";
    // Without a handle this gives the error of the latest failed open, so no other sf_open may
    // come between that failure and this call.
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
    // errno still belongs to the open above; a call placed in between could change it.
    return errno == EACCES ? "нет прав на чтение" : platform::SystemErrorText(errno);
}

// One file's mono signal to 16-bit samples at the rate asked for; a plain
// conversion when the file already has that rate.
class BlockResampler {
public:
    // The output must hold a block that grows when the rate goes up. From 8000 to 23437.5 Hz,
    // 65536 frames become 192000, plus 64 of margin; when the rate goes down the factor stays at
    // 1, which gives 65600.
    BlockResampler(double fileRate, double rate)
        : output_(
              static_cast<size_t>(std::ceil(kReadBlockFrames * std::max(1.0, rate / fileRate))) +
              kOutputMargin),
          samples_(output_.size()) {
        // A null soxr_ without an error marks the plain conversion that Process and Flush check
        // for.
        if (fileRate == rate) return;
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        soxr_ = soxr_create(fileRate, rate, 1, &error_, &io, &quality, nullptr);
    }
    ~BlockResampler() {
        if (soxr_) soxr_delete(soxr_);
    }
    BlockResampler(const BlockResampler&) = delete;
    BlockResampler& operator=(const BlockResampler&) = delete;

    // Null while the resampler works.
    soxr_error_t Error() const { return error_; }

    bool Process(const float* mono, size_t count, const SampleBlockSink& sink) {
        // Must precede the test of soxr_: after a failed creation that is null too, and the
        // samples would pass on at the wrong rate.
        if (error_) return false;
        if (!soxr_) {
            Emit(mono, count, sink);
            return true;
        }
        // The resampler may take only part of the input when its output is full, so the rest is
        // offered again.
        for (size_t consumed = 0; consumed < count;) {
            size_t used = 0;
            const size_t produced = Resample(mono + consumed, count - consumed, &used);
            if (error_) return false;
            consumed += used;
            Emit(output_.data(), produced, sink);
            // No progress on either side would otherwise loop forever.
            if (used == 0 && produced == 0) break;
        }
        return true;
    }

    // The samples still held back by the filter, after the last block.
    bool Flush(const SampleBlockSink& sink) {
        if (!soxr_) return !error_;
        // Null input tells soxr that the signal has ended. It then gives out its remainder in
        // pieces until one is empty; an error also counts as empty and ends the loop.
        while (const size_t produced = Resample(nullptr, 0, nullptr)) {
            Emit(output_.data(), produced, sink);
        }
        return !error_;
    }

private:
    size_t Resample(const float* in, size_t count, size_t* used) {
        size_t produced = 0;
        error_ = soxr_process(soxr_, in, count, used, output_.data(), output_.size(), &produced);
        return error_ ? 0 : produced;
    }

    // Clears the values in portions that fit samples_. That buffer is overwritten by the next
    // portion, so the sink must copy what it wants to keep.
    void Emit(const float* values, size_t count, const SampleBlockSink& sink) {
        while (count > 0) {
            const size_t take = std::min(count, samples_.size());
            std::transform(values, values + take, samples_.begin(), AudioToSample);
            sink(samples_.data(), take);
            values += take;
            count -= take;
        }
    }

    // Has to be declared before samples_, whose size is taken from it during construction.
    std::vector<float> output_;
    std::vector<int16_t> samples_;
    soxr_t soxr_ = nullptr;
    soxr_error_t error_ = nullptr;
};

bool StreamOpenFile(SNDFILE* file, const SF_INFO& info, const std::string& path, double rate,
                    const SampleBlockSink& sink, std::string* error) {
    BlockResampler resampler(info.samplerate, rate);
    std::vector<float> interleaved(kReadBlockFrames * info.channels);
    std::vector<float> mono(kReadBlockFrames);
    bool any = false;
    for (;;) {
        const sf_count_t frames = sf_readf_float(file, interleaved.data(), kReadBlockFrames);
        if (frames <= 0) break;
        // Set before the block is processed, so that a resampler failure on the first block is not
        // reported as an empty file.
        any = true;
        MixToMono(interleaved.data(), static_cast<size_t>(frames), info.channels, 1.0f,
                  mono.data());
        // The failure is not reported here: when the resampler could not be created, Flush returns
        // false for the same error_ and the message is made there.
        if (!resampler.Process(mono.data(), static_cast<size_t>(frames), sink)) break;
    }
    if (!any) {
        *error = "В звуковом файле " + path + " нет ни одного отсчёта";
        return false;
    }
    if (!resampler.Flush(sink)) {
        *error = "Не удалось пересчитать частоту файла " + path + ": " + resampler.Error();
        return false;
    }
    return true;
}

}  // namespace

bool StreamAudioFile(const std::string& path, double rate, const SampleBlockSink& sink,
                     std::string* error) {
    // libsndfile expects the format field to be zero when a file is opened for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        *error = "Не удалось открыть звуковой файл " + path + ": " + WhyNotOpened(path);
        return false;
    }
    const bool read = StreamOpenFile(file, info, path, rate, sink, error);
    sf_close(file);
    return read;
}

}  // namespace usblink
