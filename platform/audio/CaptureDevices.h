#pragma once
// The computer's capture devices by name, as the microphone unit finds them
// (PortAudio), for the teacher to choose one.
#include <string>
#include <vector>

namespace audio {

struct CaptureDevice {
    std::string name;
    bool isDefault = false;
};

// Every device with an input channel, in the audio layer's order; empty
// when there is none or the audio layer does not start.
std::vector<CaptureDevice> ListCaptureDevices();

}  // namespace audio
