#pragma once
// A pseudo-terminal has no error counters, so the unit simulator tells the
// serial backend about the receive overruns it caused by counting them in the
// pty's window size (ws_xpixel), which both ends see and nothing else uses.
#include <cstdint>
#include <optional>

namespace usblink {

// Simulator side (the master): adds one overrun. False when the ioctl fails.
bool SignalSimOverrun(int masterFd);

// Serial side (the slave): the count so far; nullopt when the ioctl fails.
std::optional<uint16_t> ReadSimOverrunCount(int slaveFd);

}  // namespace usblink
