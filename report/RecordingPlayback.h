#pragma once
// Plays one kept recording through the program's sound output (ORVENA_AUDIO,
// as everywhere: the sound card, or "null" in tests) and says how far it got,
// for the cursor. The output is opened at the recording's rate when it plays
// and kept while the rate stays the same. UI thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace audio {
class WaveOut;
}

namespace report {

class RecordingPlayback {
public:
    RecordingPlayback();
    ~RecordingPlayback();
    RecordingPlayback(const RecordingPlayback&) = delete;
    RecordingPlayback& operator=(const RecordingPlayback&) = delete;

    // Stops what plays and starts these samples; false when there is no
    // sound output or nothing to play.
    bool Play(std::vector<int16_t> samples, int sampleRate);
    void Stop();
    bool IsPlaying() const;
    // Milliseconds played of the current recording; nothing when none plays.
    std::optional<double> PositionMs() const;

private:
    std::unique_ptr<audio::WaveOut> output_;
    int rate_ = 0;
    std::vector<int16_t> samples_;  // read by the output while it plays
};

}  // namespace report
