// The virtual unit under the real driver, through the driver's exports.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "OrvenaSoundProcessor.h"
#include "VirtualUnitControl.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Measures {
    std::vector<double> amplitude, f0;
};

// Drains the driver's loudness and pitch rings for `duration`.
void Drain(Measures& into, std::chrono::milliseconds duration) {
    const auto end = Clock::now() + duration;
    double buffer[256];
    do {
        uint32_t count = 0;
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

TEST_F(VirtualUnitDriver, TheConfiguredVersionIsReported) {
    setenv("ORVENA_UNIT_VERSION", "5", 1);
    OpenWith("tone:220");
    EXPECT_EQ(GetProcessorVersion(), 5);
}

}  // namespace
