/*
 * Loads a sound file as 16-bit mono samples at kUnitRate. Decoded frames are mixed to one channel,
 * resampled and only then rounded to integers. Failures come back as a message in the result, with
 * no samples, rather than as an exception.
 */
#include "WavSource.h"

#include <sndfile.h>
#include <soxr.h>

#include <cmath>

namespace measuredump {

namespace {

// Averages the interleaved channels, so 0.5 and 0.1 give 0.3 and the mix cannot exceed the loudest
// channel.
std::vector<float> MixToMono(const std::vector<float>& frames, int channels) {
    std::vector<float> mono(frames.size() / channels);
    for (size_t n = 0; n < mono.size(); ++n) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            sum += frames[n * channels + c];
        }
        mono[n] = sum / channels;
    }
    return mono;
}

}  // namespace

std::vector<int16_t> ToUnitRate(const std::vector<float>& mono, double rate) {
    // The expected length is rounded up, with 16 samples to spare; produced later gives the true
    // count.
    std::vector<float> resampled(static_cast<size_t>(std::ceil(mono.size() * kUnitRate / rate)) + 16);
    size_t produced = 0;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_error_t error = soxr_oneshot(rate, kUnitRate, 1, mono.data(), mono.size(), nullptr,
                                            resampled.data(), resampled.size(), &produced, &io, &quality, nullptr);
    if (error) {
        return {};
    }
    std::vector<int16_t> samples(produced);
    for (size_t n = 0; n < produced; ++n) {
        const double v = std::lround(resampled[n] * 32768.0);
        // Full scale 1.0 becomes 32768, one more than int16_t holds, so it is limited to 32767.
        samples[n] = static_cast<int16_t>(std::fmax(-32768.0, std::fmin(32767.0, v)));
    }
    return samples;
}

LoadedSignal LoadAtUnitRate(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        return {{}, "Не удалось открыть звуковой файл \"" + path + "\": " + sf_strerror(nullptr)};
    }
    std::vector<float> frames(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    // Fewer frames may be read than the header promised; the unread tail is cut off so it does not
    // become silence.
    frames.resize(static_cast<size_t>(read) * info.channels);
    if (frames.empty()) {
        return {{}, "В файле \"" + path + "\" нет звука"};
    }
    LoadedSignal signal;
    signal.samples = ToUnitRate(MixToMono(frames, info.channels), info.samplerate);
    if (signal.samples.empty()) {
        signal.error = "Не удалось пересчитать частоту дискретизации файла \"" + path + "\"";
    }
    return signal;
}

}  // namespace measuredump
