#pragma once
// The exercise library's sound output: one stream of 16-bit mono PCM at 24000
// samples per second, one buffer at a time, played in the background from
// the caller's buffer (keep it unchanged until the playback ends or
// StopSound). User-interface thread only.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vox {

constexpr int kSoundSampleRate = 24000;

// True when the output device opened (ProcessorOpen keeps it in soundReady).
bool OpenSound();
// Releases the device; always true.
bool CloseSound();
// False when soundReady is off, count is 0 or a playback is still running.
bool PlaySamples(const int16_t* samples, int32_t count);
// Ends the playback at once; true when the device stopped.
bool StopSound();
bool IsSoundPlaying();

// Reads the samples of a 44-byte-header WAV file (the data size at byte 40;
// the format fields are not looked at) into buffer, at most capacity samples.
// False (count unchanged) when the file cannot be opened.
bool ReadWavFile(std::string_view path, int16_t* buffer, size_t capacity, int32_t& count);

}  // namespace vox
