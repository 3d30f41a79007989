/*
 * Plays the caller's buffer on the default output through a stream that runs from Open until
 * destruction. PortAudio's thread calls Fill for each block, which copies from the current buffer
 * or writes silence; Play and Stop just swap that buffer under the mutex. The two counters are
 * atomic so that IsPlaying and PlayedFrames need no lock.
 */
#include "PortAudioWaveOut.h"

#include <portaudio.h>

#include <algorithm>
#include <cstring>

namespace audio {
namespace {
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

int Callback(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
             PaStreamCallbackFlags, void* self) {
    static_cast<PortAudioWaveOut*>(self)->Fill(static_cast<int16_t*>(output), frames);
    return paContinue;
}
}  // namespace

PortAudioWaveOut::PortAudioWaveOut(const WaveFormat& format) : WaveOut(format) {}

std::unique_ptr<WaveOut> PortAudioWaveOut::Open(const WaveFormat& format, std::string* error) {
    if (const PaError status = Pa_Initialize(); status != paNoError) {
        SetError(error, Pa_GetErrorText(status));
        return nullptr;
    }
    // The object is made only after Pa_Initialize succeeded, so each Pa_Terminate in the
    // destructor has its matching start. The constructor is private, which rules out make_unique.
    std::unique_ptr<PortAudioWaveOut> out(new PortAudioWaveOut(format));
    const PaDeviceIndex device = Pa_GetDefaultOutputDevice();
    if (device == paNoDevice) {
        SetError(error, "no output device");
        return nullptr;  // the destructor terminates PortAudio
    }
    PaStreamParameters parameters{};
    parameters.device = device;
    parameters.channelCount = format.channels;
    parameters.sampleFormat = paInt16;
    parameters.suggestedLatency = Pa_GetDeviceInfo(device)->defaultLowOutputLatency;
    PaStream* stream = nullptr;
    PaError status = Pa_OpenStream(&stream, nullptr, &parameters, format.sampleRate,
                                   paFramesPerBufferUnspecified, paNoFlag, &Callback, out.get());
    if (status == paNoError) {
        // Stored before the start, so that the destructor closes the stream if starting fails.
        out->stream_ = stream;
        status = Pa_StartStream(stream);
    }
    if (status != paNoError) {
        SetError(error, Pa_GetErrorText(status));
        return nullptr;
    }
    return out;
}

PortAudioWaveOut::~PortAudioWaveOut() {
    if (stream_) {
        // Abort drops what is still buffered instead of playing it out. The stream must be closed
        // before the members go, because the callback uses them.
        Pa_AbortStream(stream_);
        Pa_CloseStream(stream_);
    }
    Pa_Terminate();
}

bool PortAudioWaveOut::Play(const int16_t* samples, size_t count) {
    if (!samples || count == 0) return false;
    std::lock_guard lock(mutex_);
    // Fewer frames played than given means a playback is still running; both are 0 before the
    // first one.
    if (played_.load() < frames_.load()) return false;
    data_ = samples;
    played_ = 0;
    frames_ = count;
    return true;
}

bool PortAudioWaveOut::Stop() {
    // Fill copies while holding this lock, so once it is taken here no copy from the caller's
    // buffer is under way.
    std::lock_guard lock(mutex_);
    data_ = nullptr;
    frames_ = 0;
    played_ = 0;
    return true;
}

// Turns false when the last frames are handed to PortAudio, which can be slightly before they are
// heard.
bool PortAudioWaveOut::IsPlaying() const { return played_.load() < frames_.load(); }

size_t PortAudioWaveOut::PlayedFrames() const { return played_.load(); }

void PortAudioWaveOut::Fill(int16_t* output, unsigned long frames) {
    const size_t channels = static_cast<size_t>(Format().channels);
    size_t taken = 0;
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (lock.owns_lock() && data_) {
        const size_t played = played_.load();
        // With 240 frames in the buffer, 200 played and 256 asked for, 40 are copied and 216
        // become silence. After the end this is 0, so the buffer is no longer read.
        taken = std::min<size_t>(frames, frames_.load() - played);
        std::memcpy(output, data_ + played * channels, taken * channels * sizeof(int16_t));
        played_ = played + taken;
    }
    // Without the lock or a buffer, taken is 0 and the whole block is silent.
    std::memset(output + taken * channels, 0, (frames - taken) * channels * sizeof(int16_t));
}

}  // namespace audio
