#include "VirtualDevice.h"

#include <pthread.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "UnitStream.h"
#include "UsbLink.h"
#include "VirtualUnitControl.h"

namespace usblink {
namespace {

// A clock-paced source is sent in blocks of 320 samples (13.7 ms), counted
// from the start of the scan, each as soon as its last sample is due. The
// driver measures every 1280 samples from the same start, so a measure's
// last sample comes with the end of a block instead of up to a tick later;
// the process wakes about 73 times a second for it (4 ms ticks: 250), and a
// raw sample waits no longer than with the ticks and the driver's old 10 ms
// sleeps.
constexpr uint64_t kBlockSamples = 320;
// After a long stall (a suspended process) the unit does not burst.
constexpr uint64_t kMostBlocksAtOnce = 12;
// A capture device keeps time itself; it is drained this often.
constexpr auto kLiveTick = std::chrono::milliseconds(4);
// Between scans the stream thread looks at the cable this often.
constexpr auto kIdleCheck = std::chrono::milliseconds(100);
constexpr size_t kLiveChunk = 1024;

std::atomic<int64_t> holdReaderUntilNs{0};
std::atomic<bool> cablePulled{false};

int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

FirmwareSettings VirtualUnitFirmware() {
    FirmwareSettings settings;
    if (const char* text = std::getenv("ORVENA_UNIT_VERSION")) {
        unsigned version = 0;
        const char* end = text + std::strlen(text);
        const auto [at, problem] = std::from_chars(text, end, version);
        if (problem == std::errc{} && at == end && version <= 255)
            settings.version = static_cast<uint8_t>(version);
    }
    return settings;
}

void HoldVirtualUnitReader(uint32_t milliseconds) {
    holdReaderUntilNs = SteadyNs() + int64_t{milliseconds} * 1000000;
}

void SetVirtualUnitCablePulled(bool pulled) { cablePulled = pulled; }

VirtualDevice::VirtualDevice(std::unique_ptr<SignalSource> source, FirmwareSettings firmware)
    : source_(std::move(source)), firmware_(firmware) {
    thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), kStreamThreadName);
        StreamLoop();
    });
}

VirtualDevice::~VirtualDevice() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    scanStarted_.notify_all();
    thread_.join();
}

int VirtualDevice::SetBaudRate(uint32_t) { return kSuccess; }

int VirtualDevice::Flush(bool, bool receive) {
    std::lock_guard lock(mutex_);
    if (receive) queue_.Clear();
    return kSuccess;
}

int VirtualDevice::Write(const uint8_t* data, uint32_t count, uint32_t* written, uint32_t) {
    std::lock_guard lock(mutex_);
    if (failed_) return kWriteError;
    for (uint32_t i = 0; i < count; ++i) {
        const bool wasScanning = firmware_.Scanning();
        if (const auto reply = firmware_.Command(data[i])) queue_.Push(&*reply, 1);
        if (firmware_.Scanning() && !wasScanning) {
            pacer_.Start(Clock::now());
            scanStarted_.notify_all();
        }
    }
    if (written) *written = count;
    arrived_.notify_all();
    return kSuccess;
}

int VirtualDevice::Read(uint8_t* data, uint32_t count, uint32_t* read, uint32_t timeoutMs) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                      [&] { return failed_ || queue_.Size() > 0 || count == 0; });
    if (failed_) return kReadError;
    const size_t got = queue_.Pop(data, count);
    if (read) *read = static_cast<uint32_t>(got);
    return kSuccess;
}

int VirtualDevice::CheckRxQueue(uint32_t* bytesInQueue, uint32_t* queueStatus) {
    const int64_t holdFor = holdReaderUntilNs.load() - SteadyNs();
    if (holdFor > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(holdFor));
    std::lock_guard lock(mutex_);
    if (failed_) return kReadError;
    uint32_t status = queue_.Size() > 0 ? kQueueReady : kQueueNoOverrun;
    if (queue_.Overrun()) status = kQueueOverrun;
    queue_.ForgetOverrun();  // reported once, like the serial line's counters
    if (bytesInQueue) *bytesInQueue = static_cast<uint32_t>(queue_.Size());
    if (queueStatus) *queueStatus = status;
    return kSuccess;
}

int VirtualDevice::WaitForRxQueue(uint32_t timeoutMs, uint32_t* bytesInQueue) {
    std::unique_lock lock(mutex_);
    // Tested under the lock the stream pushes under: bytes that came just
    // before the wait end it at once.
    arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                      [&] { return failed_ || queue_.Size() > 0; });
    *bytesInQueue = static_cast<uint32_t>(queue_.Size());
    return failed_ ? kReadError : kSuccess;
}

void VirtualDevice::TakeSamples(Clock::time_point now, std::vector<int16_t>& samples) {
    samples.clear();
    if (source_->Live()) {
        // A capture device keeps time itself; take everything it has.
        size_t got = 0;
        do {
            samples.resize(samples.size() + kLiveChunk);
            got = source_->Pull(samples.data() + samples.size() - kLiveChunk, kLiveChunk);
            samples.resize(samples.size() - kLiveChunk + got);
        } while (got == kLiveChunk);
        return;
    }
    uint64_t take = 0;
    {
        std::lock_guard lock(mutex_);
        if (!firmware_.Scanning()) return;
        const uint64_t blocks = pacer_.Due(now) / kBlockSamples;
        take = std::min(blocks, kMostBlocksAtOnce) * kBlockSamples;
        // Whole blocks only, also those skipped after a stall: the blocks
        // stay in step with the driver's batches.
        pacer_.Take(blocks * kBlockSamples);
    }
    samples.resize(take);
    source_->Pull(samples.data(), samples.size());
}

void VirtualDevice::SleepUntilDue(Clock::time_point& liveTick) {
    if (source_->Live()) {  // drained between scans too
        liveTick += kLiveTick;
        std::this_thread::sleep_until(liveTick);
        const auto now = Clock::now();
        if (now - liveTick > kLiveTick * 50) liveTick = now;  // woke very late: no race to catch up
        return;
    }
    std::unique_lock lock(mutex_);
    while (!firmware_.Scanning() && !stop_ && !cablePulled.load()) {
        scanStarted_.wait_for(lock, kIdleCheck);
    }
    if (!firmware_.Scanning()) return;  // stopping or unplugged: nothing will be due
    const Clock::time_point due = pacer_.DueAt(kBlockSamples);
    lock.unlock();
    std::this_thread::sleep_until(due);
}

void VirtualDevice::StreamLoop() {
    std::vector<int16_t> samples;
    std::vector<uint8_t> frames;
    samples.reserve(kMostBlocksAtOnce * kBlockSamples);
    frames.reserve(kMostBlocksAtOnce * kBlockSamples * kFrameBytes);
    auto liveTick = Clock::now();
    while (!stop_) {
        SleepUntilDue(liveTick);
        const auto now = Clock::now();
        if (!source_->Healthy() || cablePulled.load()) {
            std::lock_guard lock(mutex_);
            failed_ = true;
            arrived_.notify_all();
            return;
        }
        TakeSamples(now, samples);
        if (samples.empty()) continue;
        frames.clear();
        AppendFrames(samples.data(), samples.size(), frames);
        {
            std::lock_guard lock(mutex_);
            if (!firmware_.Scanning()) continue;  // a live source keeps running between scans
            queue_.Push(frames.data(), frames.size());
        }
        // After the unlock: a reader woken under the lock would at once
        // sleep again on it, two wake-ups per block.
        arrived_.notify_all();
    }
}

}  // namespace usblink
