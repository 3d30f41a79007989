// The microphone unit on a real desktop sound server the test starts itself
// (PulseAudio, then PipeWire): its sources by description, opening again
// and again, the level and pitch of what is played, a server that restarts
// and a headset pulled and plugged in again while the unit scans.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <thread>

#include "MicSource.h"
#include "SignalMath.h"
#include "SoundServer.h"
#include "UnitFactory.h"
#include "UnitFirmware.h"
#include "UnitNotice.h"
#include "UnitStream.h"
#include "UsbLink.h"
#include "VirtualUnitControl.h"
#include "platform/audio/CaptureDevices.h"

namespace {

using namespace usblink;
using usblink::testing::SoundServer;
using usblink::testing::SoundServerKind;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double kToneHz = 220.0;
constexpr double kToneAmplitude = 0.3;
constexpr double kFileRate = 48000.0;
// What the issue promises a teacher: values within 3 s of opening.
constexpr auto kFirstValueBound = 3s;
// Bounds for what a loaded machine may take to come back; never a measure.
constexpr auto kComeBackBound = 20s;

// 4 s of a 220 Hz tone: a whole number of periods, so the loop has no seam.
std::filesystem::path WriteTone(const std::filesystem::path& folder, double* levelDb) {
    const auto path = folder / "tone.wav";
    std::vector<float> samples(static_cast<size_t>(4 * kFileRate));
    double sum = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(kToneAmplitude *
                                        std::sin(2 * std::numbers::pi * kToneHz * i / kFileRate));
        sum += double(samples[i]) * samples[i];
    }
    *levelDb = 10 * std::log10(sum / samples.size());
    SF_INFO info{};
    info.samplerate = static_cast<int>(kFileRate);
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return path;
}

std::string KindName(const ::testing::TestParamInfo<SoundServerKind>& info) {
    return info.param == SoundServerKind::PulseAudio ? "PulseAudio" : "PipeWire";
}

class MicOnSoundServerTest : public ::testing::TestWithParam<SoundServerKind> {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("orvena-tone-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        const auto tone = WriteTone(folder_, &fileLevelDb_);
        server_ = std::make_unique<SoundServer>(GetParam(), tone);
        std::string problem;
        ASSERT_TRUE(server_->Start(&problem)) << problem;
        SetMicrophoneGain(0.0);
        TakeUnitNotice();
    }
    void TearDown() override {
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
    double fileLevelDb_ = 0;
    std::unique_ptr<SoundServer> server_;
};

// Samples of a microphone source until `count` came or `limit` passed.
std::vector<int16_t> Capture(SignalSource& source, size_t count, Clock::duration limit) {
    std::vector<int16_t> samples;
    int16_t buffer[1024];
    const auto end = Clock::now() + limit;
    while (samples.size() < count && Clock::now() < end) {
        const size_t got = source.Pull(buffer, std::min(std::size(buffer), count - samples.size()));
        samples.insert(samples.end(), buffer, buffer + got);
        if (got == 0) std::this_thread::sleep_for(5ms);
    }
    return samples;
}

// Frames the unit sends within `limit`; stops at the first `enough` bytes.
size_t FrameBytes(UnitDevice& unit, Clock::duration limit, size_t enough = 1) {
    size_t total = 0;
    uint8_t buffer[4096];
    const auto end = Clock::now() + limit;
    while (total < enough && Clock::now() < end) {
        uint32_t read = 0;
        if (unit.Read(buffer, sizeof buffer, &read, 50) != kSuccess) break;
        total += read;
    }
    return total;
}

void StartScan(UnitDevice& unit) {
    const uint8_t command = kCommandStartScan;
    uint32_t written = 0;
    ASSERT_EQ(unit.Write(&command, 1, &written, 100), kSuccess);
}

TEST_P(MicOnSoundServerTest, TheServersSourcesAreListedByDescriptionAndStoredByName) {
    const auto devices = audio::ListCaptureDevices();
    const int found = audio::FindCaptureDevice(devices, SoundServer::kSourceName);
    ASSERT_GE(found, 0);
    const auto& source = devices[static_cast<size_t>(found)];
    EXPECT_EQ(source.description, SoundServer::kSourceDescription);
    EXPECT_TRUE(source.onServer);
    EXPECT_TRUE(source.isDefault);
    // The sink's monitor would record the computer's own sounds.
    for (const auto& device : devices) EXPECT_EQ(device.name.find(".monitor"), std::string::npos);
    // An older line that keeps part of the description finds it too.
    EXPECT_EQ(audio::FindCaptureDevice(devices, "headset"), found);
    EXPECT_EQ(audio::FindCaptureDevice(devices, ""), found);
    EXPECT_TRUE(MicSource::CaptureDeviceExists());
}

TEST_P(MicOnSoundServerTest, TheUnitOpensTwentyTimesAndValuesComeEachTime) {
    const UnitBackend* backend = FindBackend(UnitScheme::Mic);
    std::vector<double> firstValueMs;
    for (int open = 0; open < 20; ++open) {
        const auto started = Clock::now();
        std::string error;
        auto unit =
            backend->open({UnitScheme::Mic, open % 2 ? SoundServer::kSourceName : ""}, &error);
        ASSERT_NE(unit, nullptr) << error;
        StartScan(*unit);
        ASSERT_GT(FrameBytes(*unit, kFirstValueBound), 0u) << "open " << open;
        firstValueMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    const double first = firstValueMs.front();
    std::sort(firstValueMs.begin(), firstValueMs.end());
    std::printf("open to first value, ms: first open %.0f, median %.0f, slowest %.0f\n", first,
                firstValueMs[10], firstValueMs.back());
    EXPECT_EQ(TakeUnitNotice(), "");
}

TEST_P(MicOnSoundServerTest, TheTransportKnowsItOpenedTheMicrophone) {
    struct Case {
        const char* unit;
        bool microphone;
    };
    for (const Case& c : {Case{"mic", true}, Case{"tone:220", false}, Case{"mic", true}}) {
        setenv("ORVENA_UNIT", c.unit, 1);
        Handle handle = nullptr;
        ASSERT_EQ(OpenDevice(0, &handle), kSuccess) << c.unit << ": " << TakeUnitNotice();
        EXPECT_EQ(OpenedUnitIsMicrophone(), c.microphone) << c.unit;
        Close(handle);
    }
    unsetenv("ORVENA_UNIT");
}

TEST_P(MicOnSoundServerTest, TheLevelAndPitchAreThoseOfThePlayedFile) {
    std::string error;
    auto source = MicSource::Open(SoundServer::kSourceName, &error);
    ASSERT_NE(source, nullptr) << error;
    const size_t second = static_cast<size_t>(kUnitSampleRate);
    // The first half second holds the server's and the resampler's start.
    const auto samples = Capture(*source, second * 3 / 2, kComeBackBound);
    ASSERT_EQ(samples.size(), second * 3 / 2);
    const std::vector<int16_t> steady(samples.begin() + second / 2, samples.end());
    const double levelDb = 20 * std::log10(RmsOf(steady, 0, steady.size()) / 32768.0);
    // The median of ten windows: an underrun of the test's own player on a
    // busy machine spoils one window, not the measure.
    std::vector<double> windows;
    for (size_t from = 0; from + second / 10 <= steady.size(); from += second / 10)
        windows.push_back(ZeroCrossingFrequency(steady, kUnitSampleRate, from, from + second / 10));
    std::nth_element(windows.begin(), windows.begin() + windows.size() / 2, windows.end());
    const double pitchHz = windows[windows.size() / 2];
    std::printf("level %.2f dB (file %.2f dB), pitch %.3f Hz\n", levelDb, fileLevelDb_, pitchHz);
    EXPECT_NEAR(levelDb, fileLevelDb_, 1.0);
    EXPECT_NEAR(1200 * std::log2(pitchHz / kToneHz), 0.0, 5.0);
}

TEST_P(MicOnSoundServerTest, AServerRestartedDuringAScanBringsTheValuesBackWithOneNotice) {
    std::string error;
    auto unit = FindBackend(UnitScheme::Mic)->open({UnitScheme::Mic, ""}, &error);
    ASSERT_NE(unit, nullptr) << error;
    StartScan(*unit);
    ASSERT_GT(FrameBytes(*unit, kFirstValueBound), 0u);
    server_->Kill();
    std::string problem;
    ASSERT_TRUE(server_->Start(&problem)) << problem;
    // Bytes queued before the kill are read first; a second's worth is new.
    EXPECT_GT(FrameBytes(*unit, kComeBackBound, 2 * 23437 * kFrameBytes), 23437 * kFrameBytes);
    const std::string notice = TakeUnitNotice();
    EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), 0) << notice;
    EXPECT_NE(notice.find("прервалась"), std::string::npos) << notice;
}

TEST_P(MicOnSoundServerTest, AHeadsetPulledAndPluggedInAgainIsFollowed) {
    std::string error;
    auto source = MicSource::Open(SoundServer::kSourceName, &error);
    ASSERT_NE(source, nullptr) << error;
    ASSERT_FALSE(Capture(*source, 4096, kFirstValueBound).empty());
    ASSERT_TRUE(server_->RemoveSource());
    // Drained of what came before the pull: nothing more comes, and it is not a loss yet.
    Capture(*source, 1 << 20, 1s);
    EXPECT_LT(Capture(*source, 4096, 1s).size(), 4096u);
    EXPECT_TRUE(source->Healthy());
    ASSERT_TRUE(server_->AddSource());
    EXPECT_EQ(Capture(*source, 4096, kComeBackBound).size(), 4096u);
    EXPECT_TRUE(source->Healthy());
    EXPECT_NE(TakeUnitNotice().find(SoundServer::kSourceDescription), std::string::npos);
}

// Where no client library is asked (the server's ALSA plugin through
// PortAudio), the first callback may come seconds after the start: a slow
// start is not a lost unit.
TEST_P(MicOnSoundServerTest, ThroughTheServersAlsaPluginASlowStartIsNotALoss) {
    const std::string server = std::getenv("PULSE_SERVER");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::ofstream(folder_ / ".asoundrc")
        << "pcm.orvenapulse {\n  type pulse\n  server \"" << server << "\"\n  device \""
        << SoundServer::kSourceName << "\"\n}\n";
    setenv("HOME", folder_.c_str(), 1);
    // The client library finds no server, so the ALSA devices are used.
    setenv("PULSE_SERVER", "unix:/nonexistent/orvena-no-server", 1);
    std::string error;
    auto source = MicSource::Open("orvenapulse", &error);
    std::vector<int16_t> samples;
    bool healthyThroughout = true;
    for (auto end = Clock::now() + kComeBackBound;
         source && samples.size() < 4096 && Clock::now() < end;) {
        const auto got = Capture(*source, 4096 - samples.size(), 50ms);
        samples.insert(samples.end(), got.begin(), got.end());
        healthyThroughout = healthyThroughout && source->Healthy();
    }
    source.reset();
    setenv("PULSE_SERVER", server.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(samples.size(), 4096u);
    EXPECT_TRUE(healthyThroughout);
}

INSTANTIATE_TEST_SUITE_P(Servers, MicOnSoundServerTest,
                         ::testing::Values(SoundServerKind::PulseAudio, SoundServerKind::PipeWire),
                         KindName);

}  // namespace
