/*
 * Opens a pseudo-terminal and moves raw bytes through its master end, while the code under test
 * opens the slave path like a serial port. The constructor prepares both ends, Send and Receive
 * use the master, and after CloseMaster neither of them can work.
 */
#include "PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

PtyPair::PtyPair() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    slavePath_ = ptsname(master_);
    keeper_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    tcgetattr(keeper_, &tio);
    // Raw mode turns off echo, line buffering and newline translation, so binary bytes cross
    // unchanged.
    cfmakeraw(&tio);
    tcsetattr(keeper_, TCSANOW, &tio);
}

PtyPair::~PtyPair() {
    CloseMaster();
    if (keeper_ >= 0) close(keeper_);
}

void PtyPair::Send(const std::vector<uint8_t>& bytes) const {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n <= 0) throw std::runtime_error("pty write failed");
        done += static_cast<size_t>(n);
    }
}

std::vector<uint8_t> PtyPair::Receive(size_t count, int timeoutMs) const {
    std::vector<uint8_t> bytes;
    while (bytes.size() < count) {
        pollfd entry{master_, POLLIN, 0};
        // The timeout starts anew with each poll; when it expires, the bytes gathered so far are
        // returned.
        if (poll(&entry, 1, timeoutMs) <= 0) break;
        uint8_t buffer[256];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

void PtyPair::CloseMaster() {
    if (master_ >= 0) close(master_);
    // The -1 keeps the destructor from closing the descriptor twice.
    master_ = -1;
}
