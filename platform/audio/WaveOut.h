#pragma once
// Waveform output: one buffer of 16-bit PCM at a time, played in the
// background straight from the caller's buffer (which must stay unchanged
// until the playback ends or Stop returns).
//
// The device comes from ORVENA_AUDIO: unset or "portaudio" the default sound
// card; "null" accepts and discards in real time; "file:<path.wav>" writes
// what is played, in real time, to a WAV file.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace audio {

struct WaveFormat {
    int sampleRate = 24000;
    int channels = 1;  // samples are signed 16-bit, interleaved
};

class WaveOut {
public:
    virtual ~WaveOut() = default;

    // Starts a playback of count frames; false when one is still running or
    // count is 0.
    virtual bool Play(const int16_t* samples, size_t count) = 0;
    // Ends the playback at once; afterwards the caller's buffer is no longer read.
    virtual bool Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // Frames of the current (or last) playback handed to the device so far.
    virtual size_t PlayedFrames() const = 0;
    // True when the playback ended before the timeout.
    bool WaitUntilDone(std::chrono::milliseconds timeout) const;

    const WaveFormat& Format() const { return format_; }

protected:
    explicit WaveOut(const WaveFormat& format) : format_(format) {}

private:
    WaveFormat format_;
};

// The device named by ORVENA_AUDIO; nullptr (and a reason in error) when it
// cannot be opened.
std::unique_ptr<WaveOut> OpenWaveOut(const WaveFormat& format, std::string* error = nullptr);
// The device named by selection ("", "portaudio", "null", "file:<path>").
std::unique_ptr<WaveOut> OpenWaveOut(std::string_view selection, const WaveFormat& format,
                                     std::string* error = nullptr);

}  // namespace audio
