#pragma once
// The command link: finding and opening the unit, one-byte commands with
// fixed-length replies, buffer flushes. Caller's thread, except handle(),
// which the acquisition thread uses while the driver is open.
#include <atomic>
#include <cstdint>

#include "UsbLink.h"

namespace driver {

class LinkGate;

class CommandLink {
public:
    static constexpr uint32_t kBaudRate = 921600;
    static constexpr uint32_t kTimeoutMs = 2000;
    static constexpr int kReplyWaitMs = 50;

    CommandLink(LinkGate& gate, const std::atomic<bool>& opened) : gate_(gate), opened_(opened) {}

    // Device 0 opened and set up (baud rate, flush, timeouts). A device that
    // opened but failed a later step is closed again.
    bool OpenDevice();
    void CloseDevice();
    bool Flush();

    // One command and its reply; false when not open, the write fails or the
    // reply is short. Takes the link for the whole exchange.
    bool SendCommand(uint8_t code, uint8_t* reply = nullptr, uint32_t replyLength = 0);

    usblink::Handle handle() const { return handle_; }

private:
    LinkGate& gate_;
    const std::atomic<bool>& opened_;
    usblink::Handle handle_ = nullptr;  // set before the thread starts, cleared after it ends
};

}  // namespace driver
