// The capture device side of the microphone unit and what "auto" picks.
// ALSA reads ~/.asoundrc, so a HOME of our own gives a capture device
// (of ALSA's null type) on a machine without a sound card, or none at all.
#include <glob.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "MicSource.h"
#include "UnitFactory.h"
#include "UnitNotice.h"
#include "VirtualUnitControl.h"

namespace {

using namespace usblink;

// Auto prefers a serial unit, so the tests that expect another outcome ask this first.
bool SerialUnitAttached() {
    for (const char* pattern : {"/dev/ttyUSB*", "/dev/ttyACM*"}) {
        glob_t found{};
        // glob returns nonzero when nothing matches, so zero means at least one device node.
        const bool any = glob(pattern, 0, nullptr, &found) == 0;
        globfree(&found);
        if (any) return true;
    }
    return false;
}

class MicSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* home = std::getenv("HOME")) savedHome_ = home;
        home_ = std::filesystem::temp_directory_path() / ("mic-home-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home_);
        setenv("HOME", home_.c_str(), 1);
        // ALSA's devices only: a desktop's own sound server is not asked.
        if (const char* server = std::getenv("PULSE_SERVER")) savedServer_ = server;
        setenv("PULSE_SERVER", "unix:/nonexistent/orvena-no-server", 1);
        savedFolder_ = std::filesystem::current_path();
    }
    void TearDown() override {
        std::filesystem::current_path(savedFolder_);
        setenv("HOME", savedHome_.c_str(), 1);
        if (savedServer_)
            setenv("PULSE_SERVER", savedServer_->c_str(), 1);
        else
            unsetenv("PULSE_SERVER");
        std::filesystem::remove_all(home_);
    }
    void AddCaptureDevice() {
        std::ofstream(home_ / ".asoundrc") << "pcm.orvenatestmic {\n  type null\n  hint { show on "
                                              "description \"test capture\" }\n}\n";
    }

    std::filesystem::path savedFolder_;
    std::string savedHome_;
    std::optional<std::string> savedServer_;
    std::filesystem::path home_;
};

TEST_F(MicSourceTest, WithoutACaptureDeviceTheMicrophoneUnitIsAbsent) {
    if (SerialUnitAttached()) GTEST_SKIP() << "a serial unit is attached to this machine";
    EXPECT_FALSE(MicSource::CaptureDeviceExists());
    EXPECT_EQ(ResolveAuto(), std::nullopt);
    std::string error;
    EXPECT_EQ(MicSource::Open("", &error), nullptr);
    EXPECT_EQ(error, "Микрофон не найден");
}

TEST_F(MicSourceTest, ACaptureDeviceIsFoundByDefaultOrByNameAndAutoPicksIt) {
    AddCaptureDevice();
    ASSERT_TRUE(MicSource::CaptureDeviceExists());
    // Only this expectation depends on the serial ports; the rest holds on any machine.
    if (!SerialUnitAttached()) {
        EXPECT_EQ(ResolveAuto(), (UnitSelection{UnitScheme::Mic, ""}));
    }
    // The empty name asks for the default device; the other shows that part of a name is enough
    // and that case is ignored.
    for (const char* name : {"", "ORVENATEST"}) {
        std::string error;
        const auto source = MicSource::Open(name, &error);
        ASSERT_NE(source, nullptr) << name << ": " << error;
        EXPECT_TRUE(source->Live());
        EXPECT_TRUE(source->Healthy());
    }
    std::string error;
    // MicSource::Open does not fall back to the default device; OpenMicrophone does, as the next
    // test shows.
    EXPECT_EQ(MicSource::Open("USB Headset", &error), nullptr);
    EXPECT_EQ(error, "Микрофон \"USB Headset\" не найден");
}

// unit.conf in the working folder keeps the gains; a gone device's own
// gain does not follow it to the default device.
TEST_F(MicSourceTest, TheGainComesFromTheSelectionOrUnitConfAndAGoneDeviceFallsBack) {
    AddCaptureDevice();
    std::ofstream(home_ / "unit.conf") << "mic:USB Headset gain 12 dB\nmic gain 6 dB\n"
                                          "mic:orvenatest gain -2 dB\n";
    // OpenMicrophone is given no folder, so the stored gains must lie in the working one.
    std::filesystem::current_path(home_);
    // Drops a notice left from earlier, which the first case would take for its own.
    TakeUnitNotice();
    // The absent headset loses its 12 dB and the default device's 6 dB applies. A gain in the
    // selection, 9 dB, beats the stored -2 dB, which counts when the selection has none.
    const struct {
        UnitSelection selection;
        double gain;
        bool fellBack;
    } cases[] = {
        {{UnitScheme::Mic, "USB Headset", 12.0}, 6.0, true},
        {{UnitScheme::Mic, "orvenatest", 9.0}, 9.0, false},
        {{UnitScheme::Mic, "orvenatest"}, -2.0, false},
        {{UnitScheme::Mic, ""}, 6.0, false},
    };
    for (const auto& c : cases) {
        // No case expects 0, so a gain that was never set cannot pass for the right one.
        SetMicrophoneGain(0.0);
        std::string error;
        const auto source = OpenMicrophone(c.selection, &error);
        ASSERT_NE(source, nullptr) << c.selection.argument << ": " << error;
        EXPECT_DOUBLE_EQ(MicrophoneGain(), c.gain) << c.selection.argument;
        const std::string notice = TakeUnitNotice();
        if (c.fellBack) {
            EXPECT_EQ(notice,
                      "Микрофон \"USB Headset\" не найден; используется микрофон по умолчанию");
        } else {
            EXPECT_EQ(notice, "") << c.selection.argument;
        }
    }
    // The gain outlives the sources, so it is reset for later tests.
    SetMicrophoneGain(0.0);
}

// Falling back needs a default device. Here there is none, and the error must name the microphone
// asked for, not the general "Микрофон не найден".
TEST_F(MicSourceTest, WithNoCaptureDeviceAtAllAStoredMicrophoneIsReportedMissing) {
    if (SerialUnitAttached()) GTEST_SKIP() << "a serial unit is attached to this machine";
    std::string error;
    EXPECT_EQ(OpenMicrophone({UnitScheme::Mic, "USB Headset"}, &error), nullptr);
    EXPECT_EQ(error, "Микрофон \"USB Headset\" не найден");
}

}  // namespace
