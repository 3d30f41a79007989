#include "AmplifierDriver.h"

#include <chrono>

#include "DriverState.h"

namespace driver {

namespace {

constexpr auto kClosedSleep = std::chrono::milliseconds(50);
// While a command holds the link during a scan, and after a failed wait for
// the stream.
constexpr auto kIdleSleep = std::chrono::milliseconds(10);
// The longest wait for the stream's next bytes: Stop is seen within it, and
// it is longer than the virtual unit's gap between blocks, so a steady
// stream never times it out.
constexpr uint32_t kStreamWaitMs = 25;

}  // namespace

void AmplifierDriver::Start() {
    Stop();
    terminated_.store(false);
    thread_ = std::thread(&AmplifierDriver::Execute, this);
}

void AmplifierDriver::Stop() {
    terminated_.store(true);
    state_.scanning.Wake();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void AmplifierDriver::Execute() {
    while (!terminated_.load()) {
        if (!state_.opened.load()) {
            std::this_thread::sleep_for(kClosedSleep);
            continue;
        }
        if (!state_.gate.BeginPass(state_.scanning)) {
            WaitForPass();
            continue;
        }
        const PassResult result = ReadPass();
        state_.gate.EndPass();
        if (result == PassResult::ReadFailed) {
            state_.acquisitionLost.store(true);
            terminated_.store(true);  // no more samples until the driver is reopened
        } else if (result == PassResult::QueueEmpty) {
            WaitForStream();
        }
    }
}

void AmplifierDriver::WaitForPass() {
    ScanFlag& scanning = state_.scanning;
    if (!scanning.load()) {
        // Between scans: asleep until StartScan or Stop wakes it, rather than
        // looking every 10 ms (a hundred wake-ups a second in the menu).
        scanning.WaitUntil([&] { return scanning.load() || terminated_.load(); });
        return;
    }
    // A command holds the link; StartScan wakes the thread when it gives the
    // link back, any other command within the old 10 ms.
    scanning.WaitUntil([&] { return state_.gate.linkFree() || terminated_.load(); }, kIdleSleep);
}

void AmplifierDriver::WaitForStream() {
    // Woken by the unit's next bytes instead of 10 ms sleeps: a batch is read
    // as soon as it has come, and a steady stream wakes the thread once per
    // delivery rather than a hundred times a second.
    if (usblink::WaitForRxQueue(state_.link.handle(), kStreamWaitMs, nullptr) !=
        usblink::kSuccess) {
        std::this_thread::sleep_for(kIdleSleep);  // the next pass finds out what is wrong
    }
}

AmplifierDriver::PassResult AmplifierDriver::ReadPass() {
    const usblink::Handle handle = state_.link.handle();
    uint32_t waiting = 0;
    uint32_t status = usblink::kQueueNoOverrun;
    // A line that cannot even be asked is gone (a pulled cable hangs it up).
    if (usblink::CheckRxQueue(handle, &waiting, &status) != usblink::kSuccess) {
        return PassResult::ReadFailed;
    }
    if (status == usblink::kQueueOverrun) {
        RecoverFromOverrun();
        return PassResult::Read;
    }
    if (waiting == 0) {
        return PassResult::QueueEmpty;
    }
    uint32_t read = 0;
    if (usblink::Read(handle, state_.decoder.ReadTarget(), StreamDecoder::kReadSize, &read) !=
        usblink::kSuccess) {
        return PassResult::ReadFailed;
    }
    state_.decoder.Accept(read);
    bool measured = false;
    while (state_.adcRing.pendingSamples() >= Measures::kBatch) {
        state_.measures.ComputeMeasures();
        measured = true;
    }
    state_.valuesReady.Signal();
    if (measured) state_.measuresReady.Signal();
    return PassResult::Read;
}

void AmplifierDriver::RecoverFromOverrun() {
    usblink::FlushBuffers(state_.link.handle(), true, true);
    state_.decoder.Clear();
    state_.adcRing.DropUnread();
    state_.spectrum.Fill(Spectrum::kFloorDb);
}

}  // namespace driver
