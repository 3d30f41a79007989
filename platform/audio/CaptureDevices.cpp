/*
 * Starts PortAudio, collects the devices that have input channels, marks the default one and shuts
 * PortAudio down again.
 */
#include "CaptureDevices.h"

#include <portaudio.h>

namespace audio {

std::vector<CaptureDevice> ListCaptureDevices() {
    std::vector<CaptureDevice> devices;
    if (Pa_Initialize() != paNoError) return devices;
    const PaDeviceIndex defaultDevice = Pa_GetDefaultInputDevice();
    for (PaDeviceIndex i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        // The name is copied here because PortAudio's device info is not valid after Pa_Terminate.
        if (info && info->maxInputChannels > 0) devices.push_back({info->name, i == defaultDevice});
    }
    Pa_Terminate();
    return devices;
}

}  // namespace audio
