#pragma once
// An output without a sound card: a thread takes the samples at the format's
// rate and hands them to a sink (nothing, or a WAV file).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "WaveOut.h"

namespace audio {

class PacedWaveOut : public WaveOut {
public:
    // Called on the pacing thread with whole frames, in playing order.
    using Sink = std::function<void(const int16_t* samples, size_t frames)>;

    PacedWaveOut(const WaveFormat& format, Sink sink);
    ~PacedWaveOut() override;

    bool Play(const int16_t* samples, size_t count) override;
    bool Stop() override;
    bool IsPlaying() const override;
    size_t PlayedFrames() const override;

private:
    void Run();

    Sink sink_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    const int16_t* data_ = nullptr;
    size_t frames_ = 0;
    size_t played_ = 0;
    bool playing_ = false;
    bool quit_ = false;
    std::chrono::steady_clock::time_point start_;
    std::thread thread_;
};

}  // namespace audio
