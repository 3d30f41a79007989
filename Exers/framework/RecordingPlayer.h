#pragma once
// Playing a recording the window holds (16-bit samples of the unit) through
// the lesson's sound output. The output reads the caller's buffer while it
// plays, so the buffer stays unchanged until the playback ends or is stopped.
// The host installs the player; without one nothing plays. UI thread only.
#include <cstdint>
#include <functional>

namespace vox {

struct RecordingPlayer {
    // False when the output did not take the samples (no sound card).
    std::function<bool(const int16_t* samples, int32_t count)> play;
    std::function<void()> stop;
};

// An empty player turns playing off.
void SetRecordingPlayer(RecordingPlayer player);
bool PlayRecording(const int16_t* samples, int32_t count);
void StopRecordingPlayback();

}  // namespace vox
