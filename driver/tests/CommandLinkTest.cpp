// The exports' command side against the unit simulator on a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "MessageService.h"
#include "OrvenaSoundProcessor.h"
#include "SimUnit.h"

namespace driver {
namespace {

using testing::SimUnit;
using Clock = std::chrono::steady_clock;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Empties the sample ring and returns how many samples it held. Tests also call it to throw away
// earlier samples, so that the next count covers only what came afterwards.
uint32_t DrainSamples() {
    static int16_t buffer[65536];
    uint32_t total = 0, count = 0;
    while (ReadADCData(buffer, 65536, &count) == 1 && count > 0) {
        total += count;
    }
    return total;
}

// No unit is started here, because DriverVersion does not look at the opened flag.
TEST(DriverVersionTest, FillsBothFieldsWhetherOpenOrNot) {
    DLLPARAM param{0, 0};
    EXPECT_EQ(DriverVersion(&param), 1);
    EXPECT_EQ(param.major, 257);
    EXPECT_EQ(param.minor, 257);
}

// One export called on a closed driver. The call folds the returned value and a check of the
// output arguments into one number, so that a single comparison covers both.
struct ClosedCase {
    const char* name;
    std::function<int32_t()> call;
    int32_t result;
};

class ClosedDriverTest : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedDriverTest, ReturnsItsFailureValueAndWritesNothing) {
    // The tests share one driver instance, so this closes whatever an earlier test may have left
    // open.
    Close();
    EXPECT_EQ(GetParam().call(), GetParam().result);
}

// A start value that a count is unlikely to be given by chance, so a write to it shows.
uint32_t untouched = 12345;

INSTANTIATE_TEST_SUITE_P(
    Exports, ClosedDriverTest,
    ::testing::Values(ClosedCase{"GetProcessorVersion", [] { return GetProcessorVersion(); }, -1},
                      ClosedCase{"Reset", [] { return Reset(); }, 0},
                      ClosedCase{"SetP2Bit", [] { return SetP2Bit(1); }, 0},
                      ClosedCase{"ClrP2Bit", [] { return ClrP2Bit(1); }, 0},
                      ClosedCase{"GetP2",
                                 [] {
                                     int32_t v = 77;
                                     // Gives 0 only when GetP2 refused and v kept its 77.
                                     return GetP2(&v) == 0 && v == 77 ? 0 : 1;
                                 },
                                 0},
                      ClosedCase{"StartScan", [] { return StartScan(); }, 0},
                      ClosedCase{"StopScan", [] { return StopScan(); }, 0},
                      ClosedCase{"ReadADCData",
                                 [] {
                                     int16_t b[4];
                                     uint32_t c = untouched;
                                     // The comparison adds 1 if the count was written, so 0 needs
                                     // both a refusal and an untouched count.
                                     return ReadADCData(b, 4, &c) + (c != untouched);
                                 },
                                 0},
                      ClosedCase{"ReadAmplitudeData",
                                 [] {
                                     double b[4];
                                     uint32_t c = untouched;
                                     return ReadAmplitudeData(b, 4, &c) + (c != untouched);
                                 },
                                 0},
                      ClosedCase{"ReadSpectre",
                                 [] {
                                     // Only the first bin is 5.0. A copy starts with that bin, so
                                     // checking it alone is enough.
                                     double b[65] = {5.0};
                                     return ReadSpectre(b) + (b[0] != 5.0);
                                 },
                                 0},
                      ClosedCase{"ReadFreq", [] { return ReadFreq(); }, 0},
                      ClosedCase{"CloseAgain", [] { return Close(); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenTest, FailsQuietlyWithoutAUnit) {
    // Made before Open, so that a message shown during the failure would be recorded.
    platform::MessageRecorder messages;
    setenv("ORVENA_UNIT", "sim:/dev/pts/orvena-none", 1);
    EXPECT_EQ(Open(), 0);
    // Removed at once, or later tests would inherit the missing device.
    unsetenv("ORVENA_UNIT");
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(Reset(), 0);  // still closed
}

// The simulator is a member, so it is running before SetUp opens the driver and is still there
// when TearDown closes it. Tests that close the driver themselves still pass TearDown, since a
// repeated Close returns 1.
class DriverLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim_.Started());
        ASSERT_EQ(Open(), 1);
    }
    void TearDown() override { EXPECT_EQ(Close(), 1); }

    SimUnit sim_;
};

TEST_F(DriverLinkTest, PortBitsReadBackThroughGetP2) {
    struct Step {
        bool set;
        int32_t bit;
        int32_t result;
        int32_t port;
    };
    // The steps build on each other: 0x01 with bit 3 is 0x09, with bit 1 is 0x0B, and without bit
    // 0 is 0x0A.
    const Step steps[] = {
        {true, 0, 1, 0x01},
        {true, 3, 1, 0x09},
        {true, 1, 1, 0x0B},
        {false, 0, 1, 0x0A},
        {false, 3, 1, 0x02},
        {true, 2, 1, 0x06},
        // Out of range: refused, nothing sent, the port keeps its value.
        {true, 4, 0, 0x06},
        {false, -1, 0, 0x06},
        {false, 4, 0, 0x06},
        {true, -1, 0, 0x06},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message()
                     << (step.set ? "SetP2Bit(" : "ClrP2Bit(") << step.bit << ")");
        EXPECT_EQ(step.set ? SetP2Bit(step.bit) : ClrP2Bit(step.bit), step.result);
        // GetP2 delivers a byte, so -1 can remain only if nothing was written.
        int32_t port = -1;
        ASSERT_EQ(GetP2(&port), 1);
        EXPECT_EQ(port, step.port);
    }
}

// ClrP2Bit(-1) would map to code 8, the unit's stop command.
TEST_F(DriverLinkTest, RefusedBitDoesNotStopTheScan) {
    ASSERT_EQ(StartScan(), 1);
    Sleep(200);
    EXPECT_EQ(ClrP2Bit(-1), 0);
    // Drops the samples from before the refused call; only the following 300 ms count.
    DrainSamples();
    Sleep(300);
    EXPECT_GT(DrainSamples(), 3000u);
}

TEST_F(DriverLinkTest, ResetAnswersOne) { EXPECT_EQ(Reset(), 1); }

// The limit is the sum of the settle times in StopScan, 20 + 30 + 50 ms.
TEST_F(DriverLinkTest, StopScanWaitsAtLeastHundredMilliseconds) {
    ASSERT_EQ(StartScan(), 1);
    Sleep(100);
    const auto start = Clock::now();
    EXPECT_EQ(StopScan(), 1);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100));
    // Samples read before the stop may still be pending. Once they are gone, an empty ring after
    // 200 ms shows that the stream has ended.
    DrainSamples();
    Sleep(200);
    EXPECT_EQ(DrainSamples(), 0u);
}

TEST_F(DriverLinkTest, VersionQueryLeavesTheScanStopped) {
    ASSERT_EQ(StartScan(), 1);
    Sleep(100);
    // 7 is what the simulator answers when no version option is given.
    EXPECT_EQ(GetProcessorVersion(), 7);
    DrainSamples();
    Sleep(200);
    EXPECT_EQ(DrainSamples(), 0u);
    // The query must not leave the driver unable to scan, so a new start has to bring samples
    // again.
    ASSERT_EQ(StartScan(), 1);
    Sleep(200);
    EXPECT_GT(DrainSamples(), 0u);
}

TEST_F(DriverLinkTest, SecondOpenStartsAfresh) {
    ASSERT_EQ(StartScan(), 1);
    // Open closes the first session itself, which ends its scan, so the scan has to be started
    // again below.
    EXPECT_EQ(Open(), 1);
    ASSERT_EQ(StartScan(), 1);
    Sleep(200);
    EXPECT_GT(DrainSamples(), 0u);
}

TEST_F(DriverLinkTest, CloseTwiceReturnsOneEachTime) {
    ASSERT_EQ(StartScan(), 1);
    Sleep(100);
    EXPECT_EQ(Close(), 1);
    // This call takes the path for a driver that is already closed, where only the transform and
    // the flags are touched.
    EXPECT_EQ(Close(), 1);
    EXPECT_EQ(Reset(), 0);
}

// Between scans the acquisition thread sleeps until it is woken; a scan
// started after a while of rest must still be read from its first frames.
TEST_F(DriverLinkTest, ScanAfterRestIsMeasuredFromItsFirstBatch) {
    static int16_t samples[65536];
    double values[2048];
    // The second round also shows that StartScan emptied the rings: values left from the first
    // would make the count too high for the new total.
    for (int scan = 1; scan <= 2; ++scan) {
        SCOPED_TRACE(::testing::Message() << "scan " << scan);
        Sleep(500);
        ASSERT_EQ(StartScan(), 1);
        Sleep(300);
        ASSERT_EQ(StopScan(), 1);
        uint32_t count = 0, total = 0;
        while (ReadADCData(samples, 65536, &count) == 1 && count > 0) {
            total += count;
        }
        ASSERT_EQ(ReadAmplitudeData(values, 2048, &count), 1);
        // Every whole batch since the start was measured: none was missed
        // while the thread was still asleep.
        EXPECT_GE(count, 3u);
        // One amplitude value stands for 1280 samples, and the division drops an unfinished batch:
        // 4000 samples give 3 values and leave 160 over.
        EXPECT_EQ(count, total / 1280);
    }
}

// A reader that waits for the driver's wake-up is woken by a scan's values,
// and not while none come. One woken for measures finds the new one in the
// rings (StartScan emptied them).
TEST_F(DriverLinkTest, WaitForValuesSaysWhetherValuesCame) {
    // Holds the export as a function pointer, so both waits go through the same sequence.
    struct Wait {
        const char* name;
        int32_t (*wait)(uint32_t);
        bool measures;
    };
    for (const Wait& w :
         {Wait{"values", WaitForValues, false}, Wait{"measures", WaitForMeasures, true}}) {
        SCOPED_TRACE(w.name);
        // With a zero timeout the call returns at once but still marks everything so far as seen.
        w.wait(0);  // forget whatever came before
        EXPECT_EQ(w.wait(100), 0) << "no scan";
        ASSERT_EQ(StartScan(), 1);
        // The second is only an upper limit; the wait ends with the first signal.
        EXPECT_EQ(w.wait(1000), 1) << "scanning";
        // Not checked for plain values, which can wake the reader before a whole batch of samples
        // is in.
        if (w.measures) {
            double values[2048];
            uint32_t count = 0;
            ASSERT_EQ(ReadAmplitudeData(values, 2048, &count), 1);
            EXPECT_GE(count, 1u);
        }
        ASSERT_EQ(StopScan(), 1);
        // Values that came between the last wait and the stop must be forgotten first, or the next
        // wait would report them.
        w.wait(0);
        EXPECT_EQ(w.wait(100), 0) << "stopped";
    }
}

// Close joins the acquisition thread, so a sleeping thread that is not woken would hang this test
// rather than fail it.
TEST_F(DriverLinkTest, CloseWhileRestingReturns) {
    Sleep(200);
    EXPECT_EQ(Close(), 1);
    EXPECT_EQ(Reset(), 0);
}

// The message field separates the two cases that both return -1: a unit that answers 0xFF shows no
// box, and a silent one does.
struct VersionCase {
    const char* name;
    std::vector<std::string> options;
    int32_t version;
    bool message;
};

class VersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTest, AnswersTheUnitsByteSignExtended) {
    // Declared first, so the unit outlives both the query and the Close at the end.
    SimUnit sim(GetParam().options);
    ASSERT_TRUE(sim.Started());
    ASSERT_EQ(Open(), 1);
    platform::MessageRecorder messages;
    EXPECT_EQ(GetProcessorVersion(), GetParam().version);
    if (GetParam().message) {
        // Stops the test here if the count is wrong, before the first message is accessed.
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].caption, "Ошибка");
        EXPECT_EQ(messages.Messages()[0].text, "Блок обработки сигнала не отвечает на запрос");
    } else {
        EXPECT_TRUE(messages.Messages().empty());
    }
    EXPECT_EQ(Close(), 1);
}

INSTANTIATE_TEST_SUITE_P(Units, VersionTest,
                         ::testing::Values(VersionCase{"Default", {}, 7, false},
                                           VersionCase{
                                               "HighBitSet", {"--version", "200"}, -56, false},
                                           VersionCase{"AnswersFF", {"--answer-ff"}, -1, false},
                                           VersionCase{"Silent", {"--no-version"}, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace driver
