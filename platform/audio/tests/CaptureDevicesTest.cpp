// The capture devices the teacher can choose: ALSA reads ~/.asoundrc, so a
// HOME of our own gives a named capture device on a machine without a card.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/CaptureDevices.h"

namespace audio {
namespace {

TEST(CaptureDevicesList, AConfiguredCaptureDeviceIsListedByName) {
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const auto home =
        std::filesystem::temp_directory_path() / ("capture-home-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    // ALSA's devices: no sound server answers here.
    const char* server = std::getenv("PULSE_SERVER");
    const bool hadServer = server != nullptr;
    const std::string savedServer = hadServer ? server : "";
    setenv("PULSE_SERVER", "unix:/nonexistent/orvena-no-server", 1);
    std::ofstream(home / ".asoundrc") << "pcm.orvenalisted {\n  type null\n  hint { show on "
                                         "description \"listed capture\" }\n}\n";
    const auto devices = ListCaptureDevices();
    setenv("HOME", savedHome.c_str(), 1);
    if (hadServer)
        setenv("PULSE_SERVER", savedServer.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
    std::filesystem::remove_all(home);

    EXPECT_TRUE(std::any_of(devices.begin(), devices.end(), [](const CaptureDevice& device) {
        return device.name.find("orvenalisted") != std::string::npos && !device.onServer;
    }));
    EXPECT_LE(std::count_if(devices.begin(), devices.end(),
                            [](const CaptureDevice& device) { return device.isDefault; }),
              1);
}

}  // namespace
}  // namespace audio
