// The framework's sample files play through the sound output: the file is
// read into a buffer of its own, which must stay unchanged while it plays,
// so the previous playback is stopped first.
#include <cstdint>
#include <vector>

#include "framework/SampleFilePlayer.h"
#include "host/SoundOutput.h"

namespace vox {
namespace {

// The longest file the installation plays from here (the model notes) is a
// few seconds; ten fit.
constexpr size_t kBufferSamples = 10 * kSoundSampleRate;

bool PlayWavFile(const std::string& path) {
    static std::vector<int16_t> buffer(kBufferSamples);
    StopSound();
    int32_t count = 0;
    if (!ReadWavFile(path, buffer.data(), buffer.size(), count)) return false;
    return PlaySamples(buffer.data(), count);
}

[[maybe_unused]] const bool installed = [] {
    SetSampleFilePlayer(PlayWavFile);
    SetSampleFileStopper([] { StopSound(); });
    return true;
}();

}  // namespace
}  // namespace vox
