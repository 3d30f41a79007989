/*
 * Passes a running overrun count from a pty's master to its slave inside the window size.
 */
#include "SimOverrunChannel.h"

#include <sys/ioctl.h>

namespace usblink {

bool SignalSimOverrun(int masterFd) {
    winsize size{};
    if (ioctl(masterFd, TIOCGWINSZ, &size) != 0) return false;
    // The size was read first so its other fields are written back unchanged; the 16-bit count
    // wraps from 65535 to 0.
    ++size.ws_xpixel;
    return ioctl(masterFd, TIOCSWINSZ, &size) == 0;
}

std::optional<uint16_t> ReadSimOverrunCount(int slaveFd) {
    winsize size{};
    if (ioctl(slaveFd, TIOCGWINSZ, &size) != 0) return std::nullopt;
    return size.ws_xpixel;
}

}  // namespace usblink
