#pragma once
// A unit behind a serial line: a USB-UART bridge (/dev/ttyUSB*, /dev/ttyACM*)
// or a pseudo-terminal of the unit simulator. Raw 8N1, no flow control.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "UnitDevice.h"

namespace usblink {

class SerialDevice : public UnitDevice {
public:
    // Where receive overruns are learnt: the driver's error counters of a
    // real port, or the simulator's count on its pseudo-terminal.
    enum class OverrunSource { PortCounters, Simulator };

    // nullptr (with a message in *error) when the port cannot be opened.
    static std::unique_ptr<SerialDevice> Open(const std::string& path, OverrunSource overruns,
                                              std::string* error);
    ~SerialDevice() override;

    int SetBaudRate(uint32_t baud) override;
    int Flush(bool transmit, bool receive) override;
    int Write(const uint8_t* data, uint32_t count, uint32_t* written, uint32_t timeoutMs) override;
    int Read(uint8_t* data, uint32_t count, uint32_t* read, uint32_t timeoutMs) override;
    int CheckRxQueue(uint32_t* bytesInQueue, uint32_t* queueStatus) override;
    int WaitForRxQueue(uint32_t timeoutMs, uint32_t* bytesInQueue) override;

private:
    SerialDevice(int fd, OverrunSource overruns);
    // Current overrun count; nullopt when the port keeps none.
    std::optional<uint64_t> OverrunCount() const;
    bool HungUp() const;

    int fd_;
    OverrunSource overruns_;
    std::mutex overrunMutex_;  // Flush and CheckRxQueue come from both threads
    std::optional<uint64_t> overrunsSeen_;
};

}  // namespace usblink
