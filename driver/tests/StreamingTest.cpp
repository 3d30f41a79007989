// The whole acquisition chain against the unit simulator: stream, decoding,
// measures and the read exports, with the line's faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "OrvenaSoundProcessor.h"
#include "SimUnit.h"

namespace driver {
namespace {

using testing::SimUnit;
using Clock = std::chrono::steady_clock;

constexpr double kRate = 23437.5;

// What a busy-polling reader sees over a while, with arrival times in seconds.
struct Drained {
    uint64_t samples = 0;
    std::vector<double> amplitude, amplitudeTimes, frequency, f0;
    std::vector<double> floorSpectrumTimes;  // every bin at -80.0
    uint64_t outOfRange = 0;                 // samples far louder than the simulator's tone
    int readFailures = 0;
    bool lastSpectrumAboveFloor = false;
};

bool AtFloor(const double* spectrum) {
    return std::all_of(spectrum, spectrum + 65, [](double v) { return v == -80.0; });
}

Drained Drain(double seconds) {
    Drained d;
    static int16_t samples[65536];
    double values[2048];
    double spectrum[65];
    uint32_t count = 0;
    const auto start = Clock::now();
    for (double t = 0; t < seconds;
         t = std::chrono::duration<double>(Clock::now() - start).count()) {
        d.readFailures += ReadADCData(samples, 65536, &count) != 1;
        d.samples += count;
        d.outOfRange +=
            std::count_if(samples, samples + count, [](int16_t v) { return std::abs(v) >= 16000; });
        d.readFailures += ReadAmplitudeData(values, 2048, &count) != 1;
        d.amplitude.insert(d.amplitude.end(), values, values + count);
        d.amplitudeTimes.insert(d.amplitudeTimes.end(), count, t);
        d.readFailures += ReadFreqData(values, 2048, &count) != 1;
        d.frequency.insert(d.frequency.end(), values, values + count);
        d.readFailures += ReadF0Data(values, 2048, &count) != 1;
        d.f0.insert(d.f0.end(), values, values + count);
        d.readFailures += ReadSpectre(spectrum) != 1;
        if (AtFloor(spectrum)) {
            d.floorSpectrumTimes.push_back(t);
        }
        d.lastSpectrumAboveFloor = !AtFloor(spectrum);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return d;
}

// The share of F0 values at hz within one lag step.
double ShareNear(const std::vector<double>& f0, double hz) {
    const double lag = kRate / hz;
    const double low = kRate / (std::floor(lag) + 1);
    const double high = kRate / (std::ceil(lag) - 1);
    const auto near =
        std::count_if(f0.begin(), f0.end(), [&](double v) { return v >= low && v <= high; });
    return f0.empty() ? 0.0 : static_cast<double>(near) / f0.size();
}

class StreamingTest : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& options) {
        sim_ = std::make_unique<SimUnit>(options);
        ASSERT_TRUE(sim_->Started());
        ASSERT_EQ(Open(), 1);
        ASSERT_EQ(StartScan(), 1);
    }
    void TearDown() override { EXPECT_EQ(Close(), 1); }

    std::unique_ptr<SimUnit> sim_;
};

TEST_F(StreamingTest, HarmonicToneGivesItsPitchAndTheMeasureRates) {
    Start({});  // 220 Hz with four harmonics
    const double seconds = 3.0;
    const Drained d = Drain(seconds);
    EXPECT_EQ(d.readFailures, 0);
    EXPECT_NEAR(d.samples / seconds, kRate, 0.03 * kRate);
    EXPECT_NEAR(d.amplitude.size() / seconds, kRate / 1280, 1.0);
    EXPECT_NEAR(d.f0.size() / seconds, kRate / 2560, 1.0);
    ASSERT_GT(d.f0.size(), 3u);
    // The first window may start with samples from before the scan.
    EXPECT_EQ(ShareNear({d.f0.begin() + 1, d.f0.end()}, 220.0), 1.0);
    for (double db : d.amplitude) {
        EXPECT_GT(db, -30.0);
        EXPECT_LT(db, -5.0);
    }
    for (double hz : d.frequency) {
        EXPECT_GT(hz, 183.0);  // loud enough for a centroid
    }
    EXPECT_TRUE(d.lastSpectrumAboveFloor);
}

// The launcher's settings choose the precise estimator: the same tone's
// pitch then falls between the whole lags of the rule.
TEST(StreamingPitchChoiceTest, PrecisePitchInTheSettingsTunesTheSameTone) {
    const auto folder = std::filesystem::temp_directory_path() / "orvena-pitch-choice";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "orvena.ini") << "[signal]\npitch=precise\n";
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    SimUnit sim(std::vector<std::string>{});  // 220 Hz with four harmonics
    ASSERT_TRUE(sim.Started());
    ASSERT_EQ(Open(), 1);
    ASSERT_EQ(StartScan(), 1);
    const Drained d = Drain(2.0);
    EXPECT_EQ(Close(), 1);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    ASSERT_GT(d.f0.size(), 3u);
    for (size_t i = 1; i < d.f0.size(); ++i)
        EXPECT_NEAR(1200 * std::log2(d.f0[i] / 220.0), 0.0, 3.0) << d.f0[i];
}

TEST_F(StreamingTest, ReadersHonourTheirMaximum) {
    Start({});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(StopScan(), 1);
    double values[8];
    uint32_t count = 99;
    ASSERT_EQ(ReadAmplitudeData(values, 0, &count), 1);
    EXPECT_EQ(count, 0u);
    ASSERT_EQ(ReadAmplitudeData(values, 2, &count), 1);
    EXPECT_EQ(count, 2u);
    ASSERT_EQ(ReadAmplitudeData(values, 8, &count), 1);
    EXPECT_GE(count, 3u);  // about 7 were computed in 400 ms; two are gone
    EXPECT_EQ(ReadAmplitudeData(values, 8, &count), 1);
    EXPECT_EQ(count, 0u);
    // ReadFreq drains the frequency ring at once.
    EXPECT_GE(ReadFreq(), 183);
    EXPECT_EQ(ReadFreq(), -1);
}

struct LineFault {
    const char* name;
    std::vector<std::string> options;
};

class LineFaultTest : public StreamingTest, public ::testing::WithParamInterface<LineFault> {};

TEST_P(LineFaultTest, DecodingFallsBackIntoStep) {
    Start(GetParam().options);
    const auto start = Clock::now();
    const Drained d = Drain(5.0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A piece of up to 29 ms may still be on its way when the drain ends.
    EXPECT_GE(d.samples, 0.99 * kRate * (seconds - 0.05));
    // About one wrong sample per fault (a sample byte read as a frame's
    // start), then back in step.
    EXPECT_GT(d.outOfRange, 0u);
    EXPECT_LT(d.outOfRange, 0.005 * d.samples);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LineFaultTest,
    ::testing::Values(LineFault{"LostBytes", {"--drop-rate", "0.001", "--seed", "5"}},
                      LineFault{"StrayBytes", {"--insert-rate", "0.001", "--seed", "6"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreamingTest, PulledCableStopsTheDataAndCloseStaysPrompt) {
    Start({"--pull-cable-after", "1"});
    const Drained before = Drain(1.0);
    EXPECT_GT(before.samples, 0u);
    ASSERT_TRUE(sim_->WaitForExit(5000));
    Drain(0.3);  // whatever was under way
    const Drained after = Drain(0.5);
    EXPECT_EQ(after.readFailures, 0);
    EXPECT_EQ(after.samples, 0u);
    EXPECT_TRUE(after.amplitude.empty());

    const auto start = Clock::now();
    EXPECT_EQ(Close(), 1);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));

    sim_.reset();  // the cable back in: a new simulator
    sim_ = std::make_unique<SimUnit>();
    ASSERT_TRUE(sim_->Started());
    ASSERT_EQ(Open(), 1);
    ASSERT_EQ(StartScan(), 1);
    EXPECT_GT(Drain(0.5).samples, 0u);
}

TEST_F(StreamingTest, OverrunFloorsTheSpectrumAndTheRingsGoOn) {
    Start({"--overrun-after", "1", "--overrun-for", "0.5"});
    const Drained d = Drain(3.0);
    // StartScan floors it too, until the first computation.
    std::vector<double> afterStart;
    std::copy_if(d.floorSpectrumTimes.begin(), d.floorSpectrumTimes.end(),
                 std::back_inserter(afterStart), [](double t) { return t > 0.5; });
    ASSERT_FALSE(afterStart.empty());
    EXPECT_GT(afterStart.front(), 0.9);
    const auto later = std::count_if(d.amplitudeTimes.begin(), d.amplitudeTimes.end(),
                                     [&](double t) { return t > afterStart.back(); });
    EXPECT_GT(later, 10);
    EXPECT_TRUE(d.lastSpectrumAboveFloor);
}

}  // namespace
}  // namespace driver
