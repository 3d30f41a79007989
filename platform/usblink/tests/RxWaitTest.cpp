// The wait for received bytes, the same on every transport: the driver's
// acquisition thread sleeps in it while a scan's queue is empty.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "PtyPair.h"
#include "ScriptSource.h"
#include "SerialDevice.h"
#include "UnitFirmware.h"
#include "UnitStream.h"
#include "UsbLink.h"
#include "VirtualDevice.h"
#include "VirtualUnitControl.h"

namespace {

using namespace usblink;
using namespace std::chrono_literals;

// A wait that missed its wake-up sleeps this long: far more than any stall.
constexpr auto kLongWait = 10s;

// What the tests need of a transport: the device under test and two things its unit can do, so
// that one set of test bodies runs on each kind.
class Transport {
public:
    virtual ~Transport() = default;
    virtual UnitDevice& Device() = 0;
    // One byte from the unit, on its way to the receive queue.
    virtual void UnitSends() = 0;
    virtual void UnitGoes() = 0;
};

class VirtualTransport : public Transport {
public:
    VirtualTransport() {
        std::string error;
        device_ = std::make_unique<VirtualDevice>(
            std::make_unique<ScriptSource>(*ParseSignalScript("silence", &error)),
            FirmwareSettings{});
    }
    ~VirtualTransport() override {
        // The pulled cable is set through a free function, not on the device, so it is put back
        // here or the next virtual unit would start unplugged. The device goes first.
        device_.reset();
        SetVirtualUnitCablePulled(false);
    }
    UnitDevice& Device() override { return *device_; }
    void UnitSends() override {
        const uint8_t command = kCommandVersion;  // answered with one byte
        uint32_t written = 0;
        // The single reply byte is what the tests later expect as a waiting count of 1.
        ASSERT_EQ(device_->Write(&command, 1, &written, 100), kSuccess);
    }
    void UnitGoes() override { SetVirtualUnitCablePulled(true); }

private:
    std::unique_ptr<VirtualDevice> device_;
};

class SerialTransport : public Transport {
public:
    SerialTransport() {
        std::string error;
        device_ =
            SerialDevice::Open(pty_.SlavePath(), SerialDevice::OverrunSource::Simulator, &error);
        EXPECT_NE(device_, nullptr) << error;
    }
    UnitDevice& Device() override { return *device_; }
    void UnitSends() override { pty_.Send({kFrameSync}); }
    void UnitGoes() override { pty_.CloseMaster(); }

private:
    // Declared before the device, so the line exists when the device opens it and outlives the
    // device on destruction.
    PtyPair pty_;
    std::unique_ptr<SerialDevice> device_;
};

struct TransportCase {
    const char* name;
    // A factory rather than an object: SetUp calls it, so each test starts with a fresh transport.
    std::function<std::unique_ptr<Transport>()> make;
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the raw bytes
// of the parameter.
void PrintTo(const TransportCase& transport, std::ostream* out) { *out << transport.name; }

class RxWaitTest : public ::testing::TestWithParam<TransportCase> {
protected:
    void SetUp() override { transport_ = GetParam().make(); }

    // Bytes may cross a line asynchronously: until the queue shows them.
    void AwaitQueued() {
        uint32_t waiting = 0, status = 0;
        // Up to 2000 checks with 1 ms sleeps allow the byte about two seconds or a little more.
        for (int i = 0; i < 2000 && waiting == 0; ++i) {
            ASSERT_EQ(transport_->Device().CheckRxQueue(&waiting, &status), kSuccess);
            if (waiting == 0) std::this_thread::sleep_for(1ms);
        }
        ASSERT_GT(waiting, 0u);
    }

    struct Woken {
        int status;
        uint32_t waiting;
        bool beforeTheBound;  // false: it slept through what should have woken it
    };
    Woken WaitLong() {
        const auto start = std::chrono::steady_clock::now();
        uint32_t waiting = 0;
        const int status = transport_->Device().WaitForRxQueue(
            std::chrono::duration_cast<std::chrono::milliseconds>(kLongWait).count(), &waiting);
        // A timed-out wait also returns kSuccess, so the status cannot tell it from a wake-up. The
        // clock can: with a bound of 10 s, anything under 5 s counts as woken.
        return {status, waiting, std::chrono::steady_clock::now() - start < kLongWait / 2};
    }
    // The same, while the unit acts 50 ms into the wait.
    Woken WaitLongWhile(void (Transport::*act)()) {
        // WaitLong blocks this thread, so the unit acts from another one. The 50 ms delay gives
        // the wait time to fall asleep first.
        std::thread unit([&] {
            std::this_thread::sleep_for(50ms);
            (transport_.get()->*act)();
        });
        const Woken woken = WaitLong();
        // The lambda holds references to this frame and the fixture, so the thread has to end
        // before the return.
        unit.join();
        return woken;
    }

    std::unique_ptr<Transport> transport_;
};

// The byte is already queued when the wait starts, so no later arrival will signal it; the wait
// has to look at the queue before it sleeps.
TEST_P(RxWaitTest, BytesThatCameJustBeforeTheWaitEndItAtOnce) {
    transport_->UnitSends();
    AwaitQueued();
    const Woken woken = WaitLong();
    EXPECT_EQ(woken.status, kSuccess);
    EXPECT_EQ(woken.waiting, 1u);
    EXPECT_TRUE(woken.beforeTheBound);
}

TEST_P(RxWaitTest, BytesDuringTheWaitWakeIt) {
    const Woken woken = WaitLongWhile(&Transport::UnitSends);
    EXPECT_EQ(woken.status, kSuccess);
    EXPECT_EQ(woken.waiting, 1u);
    EXPECT_TRUE(woken.beforeTheBound);
}

TEST_P(RxWaitTest, ASilentUnitTimesOutWithNothingWaiting) {
    // The 99 shows that the call itself wrote the zero.
    uint32_t waiting = 99;
    EXPECT_EQ(transport_->Device().WaitForRxQueue(50, &waiting), kSuccess);
    EXPECT_EQ(waiting, 0u);
}

// Losing the unit must both wake the sleeper early and give a status other than the kSuccess of a
// plain timeout.
TEST_P(RxWaitTest, AUnitThatGoesEndsTheWaitWithAFailure) {
    const Woken woken = WaitLongWhile(&Transport::UnitGoes);
    EXPECT_NE(woken.status, kSuccess);
    EXPECT_TRUE(woken.beforeTheBound);
}

// The last argument takes the case name as the suffix of the test name, such as Serial, in place
// of an index.
INSTANTIATE_TEST_SUITE_P(
    Transports, RxWaitTest,
    ::testing::Values(TransportCase{"Virtual", [] { return std::make_unique<VirtualTransport>(); }},
                      TransportCase{"Serial", [] { return std::make_unique<SerialTransport>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
