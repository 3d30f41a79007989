#pragma once
// The virtual unit: an in-process unit that answers the commands like the
// hardware and, while scanning, turns its signal source into frames. A
// stream thread produces the frames as their time comes (a steady clock, or
// the capture device's own pace) into a 64 KiB receive queue; Read and
// CheckRxQueue drain it as the driver would drain the USB link.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "BoundedByteQueue.h"
#include "SignalSource.h"
#include "StreamPacer.h"
#include "UnitDevice.h"
#include "UnitFirmware.h"

namespace usblink {

class VirtualDevice : public UnitDevice {
public:
    static constexpr size_t kRxQueueBytes = 64 * 1024;
    // The stream thread's name, so its CPU use can be told apart.
    static constexpr const char* kStreamThreadName = "orvena-vunit";

    VirtualDevice(std::unique_ptr<SignalSource> source, FirmwareSettings firmware);
    ~VirtualDevice() override;

    int SetBaudRate(uint32_t baud) override;
    int Flush(bool transmit, bool receive) override;
    int Write(const uint8_t* data, uint32_t count, uint32_t* written, uint32_t timeoutMs) override;
    int Read(uint8_t* data, uint32_t count, uint32_t* read, uint32_t timeoutMs) override;
    int CheckRxQueue(uint32_t* bytesInQueue, uint32_t* queueStatus) override;
    int WaitForRxQueue(uint32_t timeoutMs, uint32_t* bytesInQueue) override;

private:
    using Clock = std::chrono::steady_clock;

    void StreamLoop();
    // Until the source may have samples: a capture device every few
    // milliseconds (liveTick), a clock-paced one when its next block is due
    // in a scan.
    void SleepUntilDue(Clock::time_point& liveTick);
    // Samples the source has for this tick; empty when none are due.
    void TakeSamples(Clock::time_point now, std::vector<int16_t>& samples);

    std::unique_ptr<SignalSource> source_;  // stream thread only

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::condition_variable scanStarted_;
    BoundedByteQueue queue_{kRxQueueBytes};
    UnitFirmware firmware_;
    StreamPacer pacer_;
    bool failed_ = false;  // the source has gone: the link is dead

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace usblink
