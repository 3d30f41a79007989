#pragma once
// The computer's default sound output through PortAudio.
#include <atomic>
#include <mutex>

#include "WaveOut.h"

namespace audio {

class PortAudioWaveOut : public WaveOut {
public:
    // nullptr (and the reason) when there is no usable output device.
    static std::unique_ptr<WaveOut> Open(const WaveFormat& format, std::string* error);
    ~PortAudioWaveOut() override;

    bool Play(const int16_t* samples, size_t count) override;
    bool Stop() override;
    bool IsPlaying() const override;
    size_t PlayedFrames() const override;

    // Called on PortAudio's thread; never waits for the lock (silence instead).
    void Fill(int16_t* output, unsigned long frames);

private:
    explicit PortAudioWaveOut(const WaveFormat& format);

    void* stream_ = nullptr;
    std::mutex mutex_;
    const int16_t* data_ = nullptr;
    std::atomic<size_t> frames_{0};
    std::atomic<size_t> played_{0};
};

}  // namespace audio
