/*
 * Plays a caller's buffer in real time without a device: one thread works out from the clock how
 * many frames are due and passes them to the sink. Play and Stop only change the shared state
 * under the mutex and the thread acts on it.
 */
#include "PacedWaveOut.h"

#include <algorithm>

namespace audio {
namespace {
constexpr auto kTick = std::chrono::milliseconds(5);
}

// thread_ is the last member declared, so the mutex, condition and state exist before Run starts.
PacedWaveOut::PacedWaveOut(const WaveFormat& format, Sink sink)
    : WaveOut(format), sink_(std::move(sink)), thread_([this] { Run(); }) {}

PacedWaveOut::~PacedWaveOut() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool PacedWaveOut::Play(const int16_t* samples, size_t count) {
    if (!samples || count == 0) return false;
    {
        std::lock_guard lock(mutex_);
        if (playing_) return false;
        data_ = samples;
        frames_ = count;
        played_ = 0;
        playing_ = true;
        start_ = std::chrono::steady_clock::now();
    }
    wake_.notify_all();
    return true;
}

bool PacedWaveOut::Stop() {
    // The sink runs under the lock, so the caller's buffer is free once we hold it.
    std::lock_guard lock(mutex_);
    // played_ is kept, so PlayedFrames still tells how far the playback got.
    playing_ = false;
    data_ = nullptr;
    return true;
}

bool PacedWaveOut::IsPlaying() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

size_t PacedWaveOut::PlayedFrames() const {
    std::lock_guard lock(mutex_);
    return played_;
}

void PacedWaveOut::Run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (!playing_) {
            // Waiting releases the lock; the loop then checks quit_ again before anything is
            // played.
            wake_.wait(lock, [this] { return quit_ || playing_; });
            continue;
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        // The total comes from the start time, so late wake-ups do not add up: at 24000 Hz, 5 ms
        // make 120 frames due and 12 ms make 288. The cap keeps reads inside the buffer.
        const size_t due = std::min(frames_, static_cast<size_t>(elapsed * Format().sampleRate));
        if (due > played_) {
            if (sink_) sink_(data_ + played_ * Format().channels, due - played_);
            played_ = due;
        }
        if (played_ == frames_) {
            playing_ = false;
            data_ = nullptr;
            continue;
        }
        // Play cannot start another buffer while playing_ is set, so only quitting or Stop cuts
        // this pause short.
        wake_.wait_for(lock, kTick, [this] { return quit_ || !playing_; });
    }
}

}  // namespace audio
