#pragma once
// The sound server's capture sources through its own client library
// (libpulse: PulseAudio, and PipeWire's PulseAudio service).
#include <optional>
#include <vector>

#include "CaptureDevices.h"

namespace audio {

// The sources a person records from, the default one marked (a sink's
// monitor only when it is the default); nullopt when no server answers
// within a few seconds. Never starts a server.
std::optional<std::vector<CaptureDevice>> ListServerSources();

}  // namespace audio
