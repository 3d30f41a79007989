// The virtual unit under the real driver, through the driver's exports.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <thread>
#include <vector>

#include "OfflineAnalyser.h"
#include "OrvenaSoundProcessor.h"
#include "UnitStream.h"
#include "VirtualUnitControl.h"
#include "WavSource.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Measures {
    std::vector<double> amplitude, f0;
    std::vector<int16_t> samples;
};

// Drains the driver's sample, loudness and pitch rings for `duration`.
void Drain(Measures& into, std::chrono::milliseconds duration) {
    const auto end = Clock::now() + duration;
    double buffer[256];
    static int16_t samples[65536];
    do {
        uint32_t count = 0;
        ReadADCData(samples, 65536, &count);
        into.samples.insert(into.samples.end(), samples, samples + count);
        ReadAmplitudeData(buffer, 256, &count);
        into.amplitude.insert(into.amplitude.end(), buffer, buffer + count);
        ReadF0Data(buffer, 256, &count);
        into.f0.insert(into.f0.end(), buffer, buffer + count);
        std::this_thread::sleep_for(5ms);
    } while (Clock::now() < end);
}

class VirtualUnitDriver : public ::testing::Test {
protected:
    void OpenWith(const char* unit) {
        setenv("ORVENA_UNIT", unit, 1);
        ASSERT_EQ(Open(), 1);
    }
    void TearDown() override {
        Close();
        unsetenv("ORVENA_UNIT");
        unsetenv("ORVENA_UNIT_VERSION");
    }
};

TEST_F(VirtualUnitDriver, ScriptedSilenceThenToneReadsAsFloorThenToneLevelAndPitch) {
    OpenWith("script:silence 1 s; tone 300 Hz -10 dB");
    EXPECT_EQ(GetProcessorVersion(), 7);
    ASSERT_EQ(StartScan(), 1);
    Measures m;
    Drain(m, 2500ms);
    StopScan();

    // 1 s is 18.3 batches: the first 18 are silence, then one straddles the step.
    ASSERT_GE(m.amplitude.size(), 40u);
    for (size_t i = 0; i < 18; ++i) EXPECT_DOUBLE_EQ(m.amplitude[i], -60.0) << i;
    for (size_t i = 20; i < m.amplitude.size(); ++i) EXPECT_NEAR(m.amplitude[i], -10.0, 0.5) << i;
    ASSERT_GE(m.f0.size(), 15u);
    for (size_t i = m.f0.size() - 8; i < m.f0.size(); ++i) EXPECT_NEAR(m.f0[i], 300.0, 5.0) << i;
}

TEST_F(VirtualUnitDriver, NotReadingForFiveSecondsOverrunsAndValuesFlowAgain) {
    // The queue fills with tone while the driver is held; after the overrun
    // everything held is dropped, so only the silence after it is measured.
    OpenWith("script:tone 300 Hz -10 dB 2 s; silence");
    ASSERT_EQ(StartScan(), 1);
    Measures before;
    Drain(before, 800ms);
    ASSERT_GE(before.amplitude.size(), 8u);
    EXPECT_NEAR(before.amplitude.back(), -10.0, 0.5);

    usblink::HoldVirtualUnitReader(5000);
    Measures held;
    Drain(held, 5000ms);
    EXPECT_LE(held.amplitude.size(), 2u);  // what was already computed when the hold began

    Measures after;
    Drain(after, 1000ms);
    EXPECT_GE(after.amplitude.size(), 12u);
    for (double value : after.amplitude) EXPECT_DOUBLE_EQ(value, -60.0);
}

// A recording played once reaches the driver sample for sample, none lost
// or out of order however the unit sends them and the driver waits for
// them: the live samples are the file's and the live measures equal those
// of the same samples analysed offline.
TEST_F(VirtualUnitDriver, ARecordingMeasuresLiveExactlyAsOffline) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vowel-" + std::to_string(::getpid()) + ".wav"))
            .string();
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> frames(2 * 44100 * 2);
    for (size_t i = 0; i < frames.size() / 2; ++i) {
        const double t = double(i) / 44100;
        const double swell = 0.5 + 0.45 * std::sin(2 * std::numbers::pi * 1.5 * t);
        frames[2 * i] = frames[2 * i + 1] =
            float(swell * (0.5 * std::sin(2 * std::numbers::pi * 180 * t) +
                           0.2 * std::sin(2 * std::numbers::pi * 540 * t)));
    }
    sf_writef_float(file, frames.data(), frames.size() / 2);
    sf_close(file);

    std::string error;
    const auto samples = usblink::LoadAudioFile(path, usblink::kUnitSampleRate, &error);
    ASSERT_TRUE(samples) << error;
    std::vector<double> offline;
    driver::OfflineAnalyser analyser;
    analyser.Feed(samples->data(), samples->size(),
                  [&](const driver::MeasureRow& row) { offline.push_back(row.loudness); });

    OpenWith(("wav-once:" + path).c_str());
    ASSERT_EQ(StartScan(), 1);
    Measures live;
    Drain(live, 2300ms);
    std::filesystem::remove(path);
    ASSERT_GE(live.samples.size(), samples->size());
    EXPECT_TRUE(std::equal(samples->begin(), samples->end(), live.samples.begin()));
    ASSERT_GE(live.amplitude.size(), offline.size());
    for (size_t i = 0; i < offline.size(); ++i)
        EXPECT_DOUBLE_EQ(live.amplitude[i], offline[i]) << i;
}

TEST_F(VirtualUnitDriver, TheConfiguredVersionIsReported) {
    setenv("ORVENA_UNIT_VERSION", "5", 1);
    OpenWith("tone:220");
    EXPECT_EQ(GetProcessorVersion(), 5);
}

TEST_F(VirtualUnitDriver, APulledCableEndsTheAcquisitionAndAReopenedUnitFlowsAgain) {
    OpenWith("tone:220");
    ASSERT_EQ(StartScan(), 1);
    Measures before;
    Drain(before, 300ms);
    ASSERT_FALSE(before.amplitude.empty());
    EXPECT_EQ(AcquisitionLost(), 0);

    usblink::SetVirtualUnitCablePulled(true);
    for (int i = 0; i < 200 && AcquisitionLost() == 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(AcquisitionLost(), 1);
    Close();
    EXPECT_EQ(AcquisitionLost(), 0) << "a closed unit has nothing to lose";

    usblink::SetVirtualUnitCablePulled(false);
    ASSERT_EQ(Open(), 1);
    ASSERT_EQ(StartScan(), 1);
    Measures after;
    Drain(after, 300ms);
    EXPECT_FALSE(after.amplitude.empty());
    EXPECT_EQ(AcquisitionLost(), 0);
}

}  // namespace
