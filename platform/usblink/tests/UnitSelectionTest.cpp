#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "UnitSelection.h"

namespace {

using usblink::ParseUnitSelection;
using usblink::UnitScheme;
using usblink::UnitSelection;

struct ParseCase {
    const char* text;
    std::optional<UnitSelection> expected;
};

TEST(UnitSelectionParse, KnownValuesAndTheirArguments) {
    const ParseCase cases[] = {
        {"auto", UnitSelection{UnitScheme::Auto, ""}},
        {"  serial:/dev/ttyUSB0 \n", UnitSelection{UnitScheme::Serial, "/dev/ttyUSB0"}},
        {"sim:/dev/pts/7", UnitSelection{UnitScheme::Sim, "/dev/pts/7"}},
        {"mic", UnitSelection{UnitScheme::Mic, ""}},
        {"mic:USB Headset", UnitSelection{UnitScheme::Mic, "USB Headset"}},
        {"wav:voice a.wav", UnitSelection{UnitScheme::Wav, "voice a.wav"}},
        {"wav-once:/tmp/x.wav", UnitSelection{UnitScheme::WavOnce, "/tmp/x.wav"}},
        {"tone:300", UnitSelection{UnitScheme::Tone, "300"}},
        {"script:silence 0.5 s; tone 300 Hz -10 dB 1 s",
         UnitSelection{UnitScheme::Script, "silence 0.5 s; tone 300 Hz -10 dB 1 s"}},
        {"serial:", std::nullopt},
        {"wav:", std::nullopt},
        {"auto:/dev/ttyUSB0", std::nullopt},
        {"Serial:/dev/ttyUSB0", std::nullopt},
        {"", std::nullopt},
        {"usb", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseUnitSelection(c.text), c.expected) << c.text;
        if (c.expected) {
            EXPECT_EQ(ParseUnitSelection(FormatUnitSelection(*c.expected)), c.expected) << c.text;
        }
    }
}

class UnitSelectionResolve : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("ORVENA_UNIT");
        folder_ =
            std::filesystem::temp_directory_path() / ("unitsel-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        unsetenv("ORVENA_UNIT");
        std::filesystem::remove_all(folder_);
    }
    void WriteConf(const std::string& text) { std::ofstream(folder_ / "unit.conf") << text; }

    std::filesystem::path folder_;
};

TEST_F(UnitSelectionResolve, EnvironmentComesFirstThenUnitConfThenAuto) {
    auto resolved = usblink::ResolveUnitSelection(folder_);
    EXPECT_EQ(resolved.source, "auto");
    EXPECT_EQ(resolved.selection, UnitSelection{});

    WriteConf("# the therapist's headset\n\n  wav:/srv/a.wav\nmic\n");
    resolved = usblink::ResolveUnitSelection(folder_);
    EXPECT_EQ(resolved.source, "unit.conf");
    EXPECT_EQ(resolved.selection, (UnitSelection{UnitScheme::Wav, "/srv/a.wav"}));

    setenv("ORVENA_UNIT", "tone:220", 1);
    resolved = usblink::ResolveUnitSelection(folder_);
    EXPECT_EQ(resolved.source, "ORVENA_UNIT");
    EXPECT_EQ(resolved.selection, (UnitSelection{UnitScheme::Tone, "220"}));
}

TEST_F(UnitSelectionResolve, AnUnknownValueIsKeptForTheMessage) {
    WriteConf("usb0\n");
    const auto resolved = usblink::ResolveUnitSelection(folder_);
    EXPECT_FALSE(resolved.selection.has_value());
    EXPECT_EQ(resolved.text, "usb0");
}

}  // namespace
