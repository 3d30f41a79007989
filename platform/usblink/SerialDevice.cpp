#include "SerialDevice.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "SimOverrunChannel.h"
#include "UsbLink.h"

namespace usblink {
namespace {

using Clock = std::chrono::steady_clock;

struct BaudCode {
    uint32_t baud;
    speed_t code;
};

constexpr std::array<BaudCode, 12> kBaudCodes{{
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
    {460800, B460800},
    {500000, B500000},
    {576000, B576000},
    {921600, B921600},
    {1000000, B1000000},
    {2000000, B2000000},
}};

int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for `events` until the deadline. Returns the revents (0 on timeout),
// or -1 on a poll failure.
int WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, RemainingMs(deadline));
        if (ready > 0) return entry.revents;
        if (ready == 0) return 0;
        if (errno != EINTR) return -1;
    }
}

bool MakeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return false;
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CRTSCTS | CSTOPB);
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, B921600);
    cfsetospeed(&tio, B921600);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

}  // namespace

std::unique_ptr<SerialDevice> SerialDevice::Open(const std::string& path, OverrunSource overruns,
                                                 std::string* error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = "Не удалось открыть порт блока " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (!isatty(fd) || !MakeRaw(fd)) {
        *error = "Порт " + path + " не является последовательным портом";
        ::close(fd);
        return nullptr;
    }
    ioctl(fd, TIOCEXCL);  // one program at a time on a real port; refused quietly by some
    std::unique_ptr<SerialDevice> device(new SerialDevice(fd, overruns));
    device->overrunsSeen_ = device->OverrunCount();
    return device;
}

SerialDevice::SerialDevice(int fd, OverrunSource overruns) : fd_(fd), overruns_(overruns) {}

SerialDevice::~SerialDevice() {
    // The simulator keeps its own descriptor on the line, so the exclusive
    // mark would outlive this close and refuse the next open.
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
}

int SerialDevice::SetBaudRate(uint32_t baud) {
    for (const auto& entry : kBaudCodes) {
        if (entry.baud != baud) continue;
        termios tio{};
        if (tcgetattr(fd_, &tio) != 0) return kInvalidHandle;
        cfsetispeed(&tio, entry.code);
        cfsetospeed(&tio, entry.code);
        return tcsetattr(fd_, TCSANOW, &tio) == 0 ? kSuccess : kInvalidParameter;
    }
    return kInvalidParameter;
}

int SerialDevice::Flush(bool transmit, bool receive) {
    if (!transmit && !receive) return kSuccess;
    // A write completes at the unit, so the transmit side holds nothing of
    // ours to purge: discarding it (on a pty, the bytes the unit has not read
    // yet) would lose the command just sent. Let it drain instead.
    if (transmit && tcdrain(fd_) != 0) return kInvalidHandle;
    if (receive && tcflush(fd_, TCIFLUSH) != 0) return kInvalidHandle;
    if (receive) {
        // Overruns before the flush belong to the data just thrown away.
        std::lock_guard lock(overrunMutex_);
        overrunsSeen_ = OverrunCount();
    }
    return kSuccess;
}

int SerialDevice::Write(const uint8_t* data, uint32_t count, uint32_t* written,
                        uint32_t timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    uint32_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, data + done, count - done);
        if (n > 0) {
            done += static_cast<uint32_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) break;
        const int revents = WaitFor(fd_, POLLOUT, deadline);
        if (revents <= 0 || (revents & (POLLHUP | POLLERR | POLLNVAL))) break;
    }
    if (written) *written = done;
    return done == count ? kSuccess : kWriteError;
}

int SerialDevice::Read(uint8_t* data, uint32_t count, uint32_t* read, uint32_t timeoutMs) {
    if (read) *read = 0;
    if (count == 0) return kSuccess;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const ssize_t n = ::read(fd_, data, count);
        if (n > 0) {
            if (read) *read = static_cast<uint32_t>(n);
            return kSuccess;
        }
        if (n < 0 && errno == EINTR) continue;
        // An error other than "nothing yet", or end of file on a hung-up
        // line: the unit is gone (cable pulled, simulator ended).
        if ((n < 0 && errno != EAGAIN) || (n == 0 && HungUp())) return kReadError;
        const int revents = WaitFor(fd_, POLLIN, deadline);
        if (revents < 0) return kReadError;
        if (revents == 0) return kSuccess;  // timed out: nothing arrived
        if ((revents & (POLLHUP | POLLERR | POLLNVAL)) && !(revents & POLLIN)) return kReadError;
    }
}

int SerialDevice::CheckRxQueue(uint32_t* bytesInQueue, uint32_t* queueStatus) {
    int waiting = 0;
    if (ioctl(fd_, FIONREAD, &waiting) != 0 || (waiting == 0 && HungUp())) return kReadError;
    uint32_t status = waiting > 0 ? kQueueReady : kQueueNoOverrun;
    {
        std::lock_guard lock(overrunMutex_);
        const auto overruns = OverrunCount();
        if (overruns && overrunsSeen_ && *overruns != *overrunsSeen_) status = kQueueOverrun;
        overrunsSeen_ = overruns;
    }
    if (bytesInQueue) *bytesInQueue = static_cast<uint32_t>(waiting);
    if (queueStatus) *queueStatus = status;
    return kSuccess;
}

int SerialDevice::WaitForRxQueue(uint32_t timeoutMs, uint32_t* bytesInQueue) {
    const int revents = WaitFor(fd_, POLLIN, Clock::now() + std::chrono::milliseconds(timeoutMs));
    // A hung-up line reports itself at once, again and again: that is a gone
    // unit, not bytes.
    if (revents < 0 || (revents != 0 && !(revents & POLLIN))) return kReadError;
    int waiting = 0;
    if (revents != 0 && ioctl(fd_, FIONREAD, &waiting) != 0) return kReadError;
    *bytesInQueue = static_cast<uint32_t>(waiting);
    return kSuccess;
}

std::optional<uint64_t> SerialDevice::OverrunCount() const {
    if (overruns_ == OverrunSource::Simulator) {
        const auto count = ReadSimOverrunCount(fd_);
        return count ? std::optional<uint64_t>(*count) : std::nullopt;
    }
    serial_icounter_struct counters{};
    if (ioctl(fd_, TIOCGICOUNT, &counters) != 0) return std::nullopt;
    return static_cast<uint64_t>(counters.overrun) + static_cast<uint64_t>(counters.buf_overrun);
}

bool SerialDevice::HungUp() const {
    pollfd entry{fd_, POLLIN, 0};
    return poll(&entry, 1, 0) > 0 && (entry.revents & (POLLHUP | POLLERR | POLLNVAL));
}

}  // namespace usblink
