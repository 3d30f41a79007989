/*
 * Checks the parts of the pitch rule separately: the fast correlation sweep against a plain
 * lag-by-lag version, the dot product against a simple loop, and the peak picker on hand-made
 * curves. In the correlation arrays index i stands for lag kMinLag + i, and a picked peak becomes
 * the sample rate divided by that lag.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "Pitch.h"
#include "Signals.h"

namespace driver {
namespace {

using testing::Noise;
using testing::Vowel;

// The literal form: one Correlation per lag.
std::vector<double> ReferenceSweep(const std::vector<int16_t>& window) {
    std::vector<double> r(kLags);
    for (int i = 0; i < kLags; ++i) {
        // The last lag reads up to kMinLag + kLags - 1 + kCorrelationSpan samples from the start,
        // so the window must hold at least that many.
        r[i] = Correlation(window.data(), window.data() + kMinLag + i, kCorrelationSpan);
    }
    return r;
}

// Listing a value twice makes it twice as likely to be drawn.
std::vector<int16_t> PickFrom(std::vector<int16_t> values, unsigned seed) {
    std::vector<int16_t> out(kPitchWindow);
    const auto index = Noise(kPitchWindow, 0, static_cast<int>(values.size()) - 1, seed);
    for (int n = 0; n < kPitchWindow; ++n) {
        out[n] = values[index[n]];
    }
    return out;
}

// Holds a function rather than samples, so the signal is built when its test runs, not when the
// suite is registered.
struct WindowCase {
    const char* name;
    std::function<std::vector<int16_t>()> make;
};

class CorrelationSweepTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(CorrelationSweepTest, EqualsTheLiteralFormBitForBit) {
    const std::vector<int16_t> window = GetParam().make();
    // The sweep takes a bare pointer and cannot check the length itself.
    ASSERT_EQ(window.size(), static_cast<size_t>(kPitchWindow));
    std::vector<double> fast(kLags);
    CorrelationSweep(window.data(), fast.data());
    const std::vector<double> reference = ReferenceSweep(window);
    for (int i = 0; i < kLags; ++i) {
        // memcmp is stricter than ==: it tells -0.0 from 0.0, and it accepts a NaN that has the
        // same bits on both sides.
        ASSERT_EQ(std::memcmp(&fast[i], &reference[i], sizeof(double)), 0)
            << "lag " << kMinLag + i << ": " << fast[i] << " vs " << reference[i];
    }
    EXPECT_EQ(PickPitch(fast.data()), PickPitch(reference.data()));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CorrelationSweepTest,
    ::testing::Values(
        WindowCase{"FullRangeNoise", [] { return Noise(kPitchWindow, -32768, 32767, 1); }},
        WindowCase{"SmallNoise", [] { return Noise(kPitchWindow, -40, 40, 2); }},
        // Pair sums of -32768 * -32768 are where 32-bit lanes would wrap.
        WindowCase{"ExtremesOnly",
                   [] {
                       // With -32768 in two of four places, neighbouring full-scale products are
                       // frequent. Two of them add up to 2 * 2^30 = 2^31, one more than a signed
                       // 32-bit integer holds.
                       return PickFrom({-32768, -32768, -32767, 32767}, 3);
                   }},
        WindowCase{"Vowel", [] { return Vowel(kPitchWindow, 180.0, 12000.0); }},
        WindowCase{"LoudClippedVowel", [] { return Vowel(kPitchWindow, 260.0, 60000.0); }},
        WindowCase{"Silence", [] { return std::vector<int16_t>(kPitchWindow, 0); }},
        WindowCase{"ConstantOffset", [] { return std::vector<int16_t>(kPitchWindow, -32768); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DotProductTest, ExactAtEveryLengthAndAtFullScale) {
    const auto a = Noise(600, -32768, 32767, 11);
    const auto b = Noise(600, -32768, 32767, 12);
    // Lengths next to multiples of 16 exercise the remainder that a loop over blocks leaves, and 0
    // must give an empty sum.
    for (int n : {0, 1, 15, 16, 17, 479, 480, 600}) {
        int64_t plain = 0;
        for (int i = 0; i < n; ++i) {
            plain += int64_t{a[i]} * b[i];
        }
        EXPECT_EQ(DotProduct(a.data(), b.data(), n), plain) << "n = " << n;
    }
    const std::vector<int16_t> low(480, -32768);
    // (-32768)^2 is 2^30, so the sum is 480 * 2^30 = 515396075520, which needs 64 bits.
    EXPECT_EQ(DotProduct(low.data(), low.data(), 480), int64_t{480} << 30);
}

struct PeakCase {
    const char* name;
    std::vector<std::pair<int, double>> peaks;  // index, value; the rest 0
    double hz;
};

class PickPitchTest : public ::testing::TestWithParam<PeakCase> {};

TEST_P(PickPitchTest, TakesTheFirstStrictPeakAboveThreshold) {
    std::vector<double> r(kLags, 0.0);
    for (auto [index, value] : GetParam().peaks) {
        r[index] = value;
    }
    EXPECT_EQ(PickPitch(r.data()), GetParam().hz);
}

// Index 76 is lag 24 + 76 = 100, thus 234.375 Hz; index 454 is lag 478. Indices 0 and 455 are the
// ends of the array and lack a neighbour on one side, so they cannot be peaks.
INSTANTIATE_TEST_SUITE_P(
    Peaks, PickPitchTest,
    ::testing::Values(PeakCase{"None", {}, 0.0},
                      PeakCase{"ShortestLagWinsOverHigher", {{76, 0.91}, {176, 0.99}}, 234.375},
                      PeakCase{"ThresholdIsStrict", {{76, 0.9}}, 0.0},
                      PeakCase{"PlateauIsNoPeak", {{76, 0.95}, {77, 0.95}}, 0.0},
                      PeakCase{"EdgesAreNotTested", {{0, 0.99}, {455, 0.99}}, 0.0},
                      PeakCase{"LastTestedIndex", {{454, 0.95}}, 23437.5 / 478}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace driver
