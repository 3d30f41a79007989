#pragma once
// The computer's capture devices, as the microphone unit finds them, for the
// teacher to choose one: the desktop's sound server's sources when a server
// answers (PulseAudio, or PipeWire through its PulseAudio service), else
// ALSA's devices through PortAudio.
#include <string>
#include <vector>

namespace audio {

struct CaptureDevice {
    std::string name;         // what unit.conf stores: a source's name survives a re-plug
    std::string description;  // what the teacher reads ("USB Headset")
    bool isDefault = false;
    bool onServer = false;  // a sound server's source, not an ALSA device
};

// The server's sources when it answers, else every ALSA device with an input
// channel; empty when there is none or neither starts.
std::vector<CaptureDevice> ListCaptureDevices();

// Which of `devices` a stored choice means: "" the default one, else the
// device of that exact name, else the first whose name or description holds
// the text (older unit.conf lines keep a part of a name); -1 when none.
int FindCaptureDevice(const std::vector<CaptureDevice>& devices, const std::string& chosen);

}  // namespace audio
