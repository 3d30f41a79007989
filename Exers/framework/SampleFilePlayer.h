#pragma once
// Playing a sound file of the installation (a reference tone, a model note)
// through the lesson's sound output. The host installs the player; without
// one nothing plays. UI thread only.
#include <functional>
#include <string>

namespace vox {

// Plays the WAV file at a path relative to the working folder; false when
// nothing plays (no such file, no sound card).
using SampleFilePlayer = std::function<bool(const std::string& path)>;

// An empty player turns playing off.
void SetSampleFilePlayer(SampleFilePlayer player);
bool PlaySampleFile(const std::string& path);

// Ends a playback in progress; the host installs it with the player.
using SampleFileStopper = std::function<void()>;
void SetSampleFileStopper(SampleFileStopper stopper);
void StopSampleFile();

}  // namespace vox
