// The serial backend against a pseudo-terminal whose master end plays the unit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <numeric>
#include <thread>

#include "PtyPair.h"
#include "SerialDevice.h"
#include "SimOverrunChannel.h"
#include "UsbLink.h"

namespace {

using namespace std::chrono_literals;
using usblink::SerialDevice;
using Clock = std::chrono::steady_clock;

// Opens the device on the slave path, with overruns taken from the simulator's signal; the tests
// then play the unit through pty_.
class SerialDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        device_ =
            SerialDevice::Open(pty_.SlavePath(), SerialDevice::OverrunSource::Simulator, &error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // device_ without checking it.
        ASSERT_NE(device_, nullptr) << error;
    }

    // Bytes cross the pty asynchronously; wait until the queue shows `count`.
    uint32_t WaitForQueue(uint32_t count) {
        uint32_t waiting = 0, status = 0;
        const auto deadline = Clock::now() + 2s;
        while (Clock::now() < deadline) {
            EXPECT_EQ(device_->CheckRxQueue(&waiting, &status), usblink::kSuccess);
            // Stopping at or above the count lets surplus bytes show in the caller's comparison.
            // After two seconds the last count is returned, however small.
            if (waiting >= count) break;
            std::this_thread::sleep_for(1ms);
        }
        return waiting;
    }

    // Counts up from 0 and wraps after 255, so the last of 300 bytes is 299 - 256 = 43.
    static std::vector<uint8_t> Bytes(size_t count) {
        std::vector<uint8_t> bytes(count);
        std::iota(bytes.begin(), bytes.end(), uint8_t{0});
        return bytes;
    }

    // The pseudo-terminal comes first so that it is destroyed last, after the device has let go of
    // the slave end.
    PtyPair pty_;
    std::unique_ptr<SerialDevice> device_;
};

TEST_F(SerialDeviceTest, ReadOnASilentLineWaitsForTheTimeoutAndReturnsNothing) {
    uint8_t buffer[16];
    uint32_t read = 99;
    const auto start = Clock::now();
    EXPECT_EQ(device_->Read(buffer, sizeof buffer, &read, 200), usblink::kSuccess);
    // The 5 ms of slack allow for timer rounding; an early return with no bytes would still fail.
    EXPECT_GE(Clock::now() - start, 195ms);
    EXPECT_EQ(read, 0u);
}

TEST_F(SerialDeviceTest, ReadReturnsBytesThatArriveWithinTheTimeout) {
    std::thread unit([&] {
        std::this_thread::sleep_for(100ms);
        pty_.Send({0x55, 0x34, 0x12});
    });
    uint8_t buffer[2048];
    uint32_t read = 0;
    // Three bytes against the 2048 asked for are a success: a short read is reported through the
    // count, not the status.
    EXPECT_EQ(device_->Read(buffer, sizeof buffer, &read, 2000), usblink::kSuccess);
    // Joined before the fatal assertion below, which returns from the test on failure; destroying
    // a thread that is still joinable would terminate the whole program.
    unit.join();
    ASSERT_EQ(read, 3u);
    EXPECT_EQ(buffer[0], 0x55);
    EXPECT_EQ(buffer[2], 0x12);
}

TEST_F(SerialDeviceTest, ReadNeverReturnsMoreThanAsked) {
    pty_.Send(Bytes(10));
    // With all ten bytes queued first, the read has more on offer than it may take, and the
    // remainder is known: 10 - 4 = 6.
    WaitForQueue(10);
    uint8_t buffer[4];
    uint32_t read = 0;
    ASSERT_EQ(device_->Read(buffer, 4, &read, 100), usblink::kSuccess);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(WaitForQueue(6), 6u);
}

TEST_F(SerialDeviceTest, QueueCheckCountsWaitingBytes) {
    // Both start at values the call has to replace or that cannot pass for its result: 1 is not
    // the expected empty count.
    uint32_t waiting = 1, status = 9;
    ASSERT_EQ(device_->CheckRxQueue(&waiting, &status), usblink::kSuccess);
    EXPECT_EQ(waiting, 0u);
    EXPECT_NE(status, usblink::kQueueOverrun);
    pty_.Send(Bytes(300));
    EXPECT_EQ(WaitForQueue(300), 300u);
}

TEST_F(SerialDeviceTest, FlushEmptiesTheReceiveQueue) {
    pty_.Send(Bytes(500));
    // The flush must find all 500 bytes queued. Any still crossing the line would arrive after it
    // and look like a flush that failed.
    ASSERT_EQ(WaitForQueue(500), 500u);
    ASSERT_EQ(device_->Flush(true, true), usblink::kSuccess);
    uint32_t waiting = 1, status = 0;
    ASSERT_EQ(device_->CheckRxQueue(&waiting, &status), usblink::kSuccess);
    EXPECT_EQ(waiting, 0u);
    uint8_t buffer[16];
    uint32_t read = 1;
    // A short read after the count check gives stragglers 50 ms to show themselves.
    EXPECT_EQ(device_->Read(buffer, sizeof buffer, &read, 50), usblink::kSuccess);
    EXPECT_EQ(read, 0u);
}

TEST_F(SerialDeviceTest, WrittenCommandsReachTheUnit) {
    const uint8_t command = 18;
    uint32_t written = 0;
    ASSERT_EQ(device_->Write(&command, 1, &written, 1000), usblink::kSuccess);
    EXPECT_EQ(written, 1u);
    // Receive can return more than it was asked for, so an extra byte picked up by the same read
    // would fail the comparison too.
    EXPECT_EQ(pty_.Receive(1), std::vector<uint8_t>{18});
}

TEST_F(SerialDeviceTest, ClosedMasterMakesReadsAndQueueChecksFail) {
    // The descriptor that PtyPair keeps open is on the slave side, so closing the master still
    // hangs up the line.
    pty_.CloseMaster();
    uint8_t buffer[16];
    uint32_t read = 0, waiting = 0, status = 0;
    EXPECT_NE(device_->Read(buffer, sizeof buffer, &read, 500), usblink::kSuccess);
    EXPECT_NE(device_->CheckRxQueue(&waiting, &status), usblink::kSuccess);
}

TEST_F(SerialDeviceTest, SimulatorOverrunIsReportedOnceAndForgottenByAFlush) {
    uint32_t waiting = 0, status = 0;
    ASSERT_TRUE(usblink::SignalSimOverrun(pty_.Master()));
    ASSERT_EQ(device_->CheckRxQueue(&waiting, &status), usblink::kSuccess);
    EXPECT_EQ(status, usblink::kQueueOverrun);
    // The first check consumed the overrun; without another signal in between, the second must not
    // repeat it.
    ASSERT_EQ(device_->CheckRxQueue(&waiting, &status), usblink::kSuccess);
    EXPECT_NE(status, usblink::kQueueOverrun);

    // This time the flush comes before anyone has read the overrun, and must discard it along with
    // the bytes.
    ASSERT_TRUE(usblink::SignalSimOverrun(pty_.Master()));
    ASSERT_EQ(device_->Flush(true, true), usblink::kSuccess);
    ASSERT_EQ(device_->CheckRxQueue(&waiting, &status), usblink::kSuccess);
    EXPECT_NE(status, usblink::kQueueOverrun);
}

TEST(SerialPortCounters, APseudoTerminalWithoutCountersNeverReportsOverrun) {
    PtyPair pty;
    std::string error;
    auto device =
        SerialDevice::Open(pty.SlavePath(), SerialDevice::OverrunSource::PortCounters, &error);
    ASSERT_NE(device, nullptr) << error;
    // The same signal as in the test above, but this device was opened to take overruns from the
    // port's counters, so it must not react.
    usblink::SignalSimOverrun(pty.Master());
    uint32_t waiting = 0, status = 0;
    ASSERT_EQ(device->CheckRxQueue(&waiting, &status), usblink::kSuccess);
    EXPECT_NE(status, usblink::kQueueOverrun);
}

TEST(SerialOpen, MissingOrNonTerminalPathsAreRefusedWithAMessage) {
    // Two different refusals: the first path does not exist, while the second can be opened but is
    // not a terminal.
    for (const char* path : {"/nonexistent/ttyUSB9", "/dev/null"}) {
        std::string error;
        EXPECT_EQ(SerialDevice::Open(path, SerialDevice::OverrunSource::PortCounters, &error),
                  nullptr)
            << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// The nine calls as the driver makes them, with the unit chosen by ORVENA_UNIT.
TEST(UsbLinkCalls, ASimulatorUnitIsFoundOpenedUsedAndClosed) {
    PtyPair pty;
    // The variable belongs to the whole process. It is set before the first call looks for units
    // and removed at the end so that later tests do not inherit it.
    setenv("ORVENA_UNIT", ("sim:" + pty.SlavePath()).c_str(), 1);
    uint32_t count = 0;
    ASSERT_EQ(usblink::GetDeviceCount(&count), usblink::kSuccess);
    EXPECT_EQ(count, 1u);
    usblink::Handle handle = nullptr;
    ASSERT_EQ(usblink::OpenDevice(0, &handle), usblink::kSuccess);
    EXPECT_EQ(usblink::SetBaudRate(handle, 921600), usblink::kSuccess);
    EXPECT_EQ(usblink::FlushBuffers(handle, true, true), usblink::kSuccess);
    // Neither the Write nor the Read call below takes a timeout or a handle-specific setting for
    // it; the limits come from here.
    EXPECT_EQ(usblink::SetTimeouts(2000, 2000), usblink::kSuccess);

    const uint8_t command = 2;
    uint32_t written = 0;
    ASSERT_EQ(usblink::Write(handle, &command, 1, &written), usblink::kSuccess);
    ASSERT_EQ(pty.Receive(1), std::vector<uint8_t>{2});
    // One thread plays both sides in turn, so the reply is put on the line before the read that
    // collects it.
    pty.Send({7});
    uint8_t reply = 0;
    uint32_t read = 0;
    ASSERT_EQ(usblink::Read(handle, &reply, 1, &read), usblink::kSuccess);
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(reply, 7);

    EXPECT_EQ(usblink::Close(handle), usblink::kSuccess);
    // A closed handle must be recognised and refused by later calls, here a second Close and a
    // Read, rather than used.
    EXPECT_EQ(usblink::Close(handle), usblink::kInvalidHandle);
    EXPECT_EQ(usblink::Read(handle, &reply, 1, &read), usblink::kInvalidHandle);
    unsetenv("ORVENA_UNIT");
}

TEST(UsbLinkCalls, AnAbsentOrUnknownUnitIsNotFound) {
    for (const char* value : {"serial:/nonexistent/ttyUSB9", "bogus:thing"}) {
        setenv("ORVENA_UNIT", value, 1);
        uint32_t count = 7;
        // Finding no unit is not an error for the count, which succeeds and overwrites the 7 with
        // 0. Opening index 0 is what fails, and it leaves the handle null.
        ASSERT_EQ(usblink::GetDeviceCount(&count), usblink::kSuccess);
        EXPECT_EQ(count, 0u) << value;
        usblink::Handle handle = nullptr;
        EXPECT_NE(usblink::OpenDevice(0, &handle), usblink::kSuccess) << value;
        EXPECT_EQ(handle, nullptr);
    }
    unsetenv("ORVENA_UNIT");
}

}  // namespace
