/*
 * Picks an output from a selection text or from ORVENA_AUDIO: the sound card, a timed output that
 * discards, or the same timed output feeding a WAV writer. Failures return nullptr with a reason
 * if the caller passed a string for it.
 */
#include "WaveOut.h"

#include <cstdlib>
#include <thread>

#include "PacedWaveOut.h"
#include "PortAudioWaveOut.h"
#include "WavWriter.h"

namespace audio {
namespace {
constexpr std::string_view kFilePrefix = "file:";

std::unique_ptr<WaveOut> OpenFileOutput(const std::string& path, const WaveFormat& format,
                                        std::string* error) {
    // Shared because std::function needs a copyable sink. The sink holds the writer, so the file
    // is closed when the output is destroyed.
    auto writer = std::make_shared<WavWriter>();
    if (!writer->Open(path, format.sampleRate, format.channels)) {
        if (error) *error = "cannot write " + path;
        return nullptr;
    }
    const int channels = format.channels;
    return std::make_unique<PacedWaveOut>(
        format, [writer, channels](const int16_t* samples, size_t frames) {
            // The sink counts frames, the writer single samples: 100 stereo frames are 200
            // samples.
            writer->Append(samples, frames * static_cast<size_t>(channels));
        });
}
}  // namespace

bool WaveOut::WaitUntilDone(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (IsPlaying()) {
        // Running out of time only ends the waiting; the playback goes on, and its buffer is still
        // in use.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::unique_ptr<WaveOut> OpenWaveOut(std::string_view selection, const WaveFormat& format,
                                     std::string* error) {
    if (format.sampleRate <= 0 || format.channels <= 0) {
        if (error) *error = "bad format";
        return nullptr;
    }
    if (selection.empty() || selection == "portaudio") return PortAudioWaveOut::Open(format, error);
    if (selection == "null") return std::make_unique<PacedWaveOut>(format, PacedWaveOut::Sink{});
    // substr shortens to what is there, so a selection of fewer than five characters simply does
    // not match.
    if (selection.substr(0, kFilePrefix.size()) == kFilePrefix)
        return OpenFileOutput(std::string(selection.substr(kFilePrefix.size())), format, error);
    if (error) *error = "unknown ORVENA_AUDIO value: " + std::string(selection);
    return nullptr;
}

std::unique_ptr<WaveOut> OpenWaveOut(const WaveFormat& format, std::string* error) {
    const char* selection = std::getenv("ORVENA_AUDIO");
    // An unset variable becomes the empty selection, which means the default sound card.
    return OpenWaveOut(selection ? selection : "", format, error);
}

}  // namespace audio
