// The windows' recordings play through the sound output, straight from the
// window's buffer.
#include "framework/RecordingPlayer.h"
#include "host/SoundOutput.h"

namespace vox {
namespace {

[[maybe_unused]] const bool installed = [] {
    SetRecordingPlayer({PlaySamples, [] { StopSound(); }});
    return true;
}();

}  // namespace
}  // namespace vox
