#pragma once
// One open unit behind the transport calls. Backends (serial line, virtual
// unit) implement it; UsbLink.cpp turns handles into these objects.
// Write is called from the command thread while Read, CheckRxQueue and
// WaitForRxQueue run on the acquisition thread, so implementations must
// allow that pairing.
#include <cstdint>

namespace usblink {

class UnitDevice {
public:
    virtual ~UnitDevice() = default;

    virtual int SetBaudRate(uint32_t baud) = 0;
    virtual int Flush(bool transmit, bool receive) = 0;
    virtual int Write(const uint8_t* data, uint32_t count, uint32_t* written,
                      uint32_t timeoutMs) = 0;
    // Waits up to timeoutMs for the first byte, then returns what has arrived
    // (at most count). Fails once the unit is gone.
    virtual int Read(uint8_t* data, uint32_t count, uint32_t* read, uint32_t timeoutMs) = 0;
    virtual int CheckRxQueue(uint32_t* bytesInQueue, uint32_t* queueStatus) = 0;
    // Waits up to timeoutMs until received bytes wait; *bytesInQueue (never
    // null) is their count then, 0 after the timeout. Fails once the unit is gone.
    virtual int WaitForRxQueue(uint32_t timeoutMs, uint32_t* bytesInQueue) = 0;
};

}  // namespace usblink
