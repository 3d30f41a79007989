/*
 * Opens the unit through usblink and exchanges one-byte commands with it. OpenDevice must succeed
 * before commands are sent, and SendCommand also refuses to run until the shared opened_ flag is
 * set, which happens outside this class.
 */
#include "CommandLink.h"

#include <chrono>
#include <thread>

#include "LinkGate.h"

namespace driver {

bool CommandLink::OpenDevice() {
    uint32_t count = 0;
    if (usblink::GetDeviceCount(&count) != usblink::kSuccess || count == 0) {
        return false;
    }
    usblink::Handle handle = nullptr;
    if (usblink::OpenDevice(0, &handle) != usblink::kSuccess) {
        return false;
    }
    // Stored before the setup steps because Flush and CloseDevice work on the member, not on the
    // local handle.
    handle_ = handle;
    if (usblink::SetBaudRate(handle_, kBaudRate) != usblink::kSuccess || !Flush() ||
        usblink::SetTimeouts(kTimeoutMs, kTimeoutMs) != usblink::kSuccess) {
        CloseDevice();
        return false;
    }
    return true;
}

void CommandLink::CloseDevice() {
    if (handle_) {
        usblink::Close(handle_);
        handle_ = nullptr;
    }
}

bool CommandLink::Flush() {
    return usblink::FlushBuffers(handle_, true, true) == usblink::kSuccess;
}

bool CommandLink::SendCommand(uint8_t code, uint8_t* reply, uint32_t replyLength) {
    if (!opened_.load()) {
        return false;
    }
    // Held until the function returns, on failure too, so the write, the pause and the read stay
    // one exchange.
    LinkHold hold(gate_);
    uint32_t written = 0;  // not checked: the write's status says enough
    if (usblink::Write(handle_, &code, 1, &written) != usblink::kSuccess) {
        return false;
    }
    if (replyLength != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kReplyWaitMs));
        uint32_t read = 0;
        // A read can succeed with too few bytes, so the count is compared as well.
        if (usblink::Read(handle_, reply, replyLength, &read) != usblink::kSuccess ||
            read != replyLength) {
            return false;
        }
    }
    return true;
}

}  // namespace driver
