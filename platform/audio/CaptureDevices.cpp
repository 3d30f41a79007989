/*
 * Takes the list from ListServerSources when that gives one, and from PortAudio otherwise. A
 * server that answers with no sources still counts as an answer, so PortAudio is not asked then.
 * FindCaptureDevice returns an index that holds only for the list it was given.
 */
#include "CaptureDevices.h"

#include <portaudio.h>

#include <algorithm>
#include <cctype>

#include "ServerSources.h"

namespace audio {
namespace {

std::vector<CaptureDevice> ListAlsaDevices() {
    std::vector<CaptureDevice> devices;
    if (Pa_Initialize() != paNoError) return devices;
    const PaDeviceIndex defaultDevice = Pa_GetDefaultInputDevice();
    for (PaDeviceIndex i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        // The strings are copied here because PortAudio's own end with Pa_Terminate. The name
        // doubles as the description.
        if (info && info->maxInputChannels > 0)
            devices.push_back({info->name, info->name, i == defaultDevice, false});
    }
    Pa_Terminate();
    return devices;
}

bool HoldsText(std::string_view haystack, std::string_view needle) {
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != haystack.end();
}

}  // namespace

std::vector<CaptureDevice> ListCaptureDevices() {
    if (auto sources = ListServerSources()) return std::move(*sources);
    return ListAlsaDevices();
}

int FindCaptureDevice(const std::vector<CaptureDevice>& devices, const std::string& chosen) {
    auto first = [&](auto matches) {
        const auto it = std::find_if(devices.begin(), devices.end(), matches);
        return it == devices.end() ? -1 : static_cast<int>(it - devices.begin());
    };
    if (chosen.empty()) return first([](const CaptureDevice& d) { return d.isDefault; });
    // The whole list is searched for an exact name before partial matches count: with "USB Headset
    // 2" listed before "USB Headset", choosing "USB Headset" gives 1, not 0.
    if (const int exact = first([&](const CaptureDevice& d) { return d.name == chosen; });
        exact >= 0)
        return exact;
    return first([&](const CaptureDevice& d) {
        return HoldsText(d.name, chosen) || HoldsText(d.description, chosen);
    });
}

}  // namespace audio
