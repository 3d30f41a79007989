/*
 * Plays the unit on the master end of a pseudo-terminal. OpenPty must succeed before Run, whose
 * loop handles waiting commands, checks for the pulled cable and then sends the samples that are
 * due. The firmware object decides from the commands whether the unit scans, and only then does
 * StreamDue pull samples, frame them, add line faults and write them. Stream that is lost, by
 * request or because the line is full, is reported through the overrun channel once per episode.
 */
#include "tools/unitsim/UnitSimulator.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/usblink/SimOverrunChannel.h"
#include "platform/usblink/UnitStream.h"

namespace {

// The longest wait for a command, and so the usual pace of streaming: 2 ms is about 47 samples at
// 23437.5 per second. It also bounds how late a stop request is noticed.
constexpr int kPollMs = 2;
// A scheduler hiccup never produces more than this much stream at once.
constexpr uint64_t kMostSamplesAtOnce = 23437;

}  // namespace

UnitSimulator::UnitSimulator(const SimOptions& options,
                             std::unique_ptr<usblink::SignalSource> source)
    : options_(options),
      source_(std::move(source)),
      firmware_(options.firmware),
      random_(options.seed) {}

// Descriptors that were never opened are still -1 and are skipped. Closing the master is what the
// driver sees as the pulled cable, because Run itself returns with the line still open.
UnitSimulator::~UnitSimulator() {
    if (master_ >= 0) close(master_);
    if (keeper_ >= 0) close(keeper_);
}

bool UnitSimulator::OpenPty(std::string* error) {
    // O_NONBLOCK matters to Send and Reply: a full line must make write fail with EAGAIN instead
    // of stalling the loop.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        *error = std::string("не удалось создать псевдотерминал: ") + std::strerror(errno);
        return false;
    }
    // ptsname returns a static buffer, so the name is copied at once.
    slavePath_ = ptsname(master_);
    // Held open so the master never reads a closed line between the
    // driver's Close and its next Open; raw so nothing is echoed back.
    keeper_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (keeper_ < 0 || tcgetattr(keeper_, &tio) != 0) {
        *error = "не удалось открыть " + slavePath_;
        return false;
    }
    // Raw mode also keeps the bytes intact on their way to the reader. With carriage return
    // translation on, a sample byte 0x0D would arrive as 0x0A.
    cfmakeraw(&tio);
    tcsetattr(keeper_, TCSANOW, &tio);
    return true;
}

void UnitSimulator::Run(const std::atomic<bool>& stop) {
    while (!stop) {
        pollfd entry{master_, POLLIN, 0};
        const int ready = poll(&entry, 1, kPollMs);
        // One time serves the whole pass, so a scan started by a command is paced and timed from
        // the same moment that the checks below use.
        const auto now = Clock::now();
        if (ready > 0 && (entry.revents & POLLIN)) HandleCommands(now);
        if (options_.pullCableAfter) {
            const auto seconds = StreamingSeconds(now);
            // Checked before streaming, so nothing more is sent once the time is up.
            if (seconds && *seconds >= *options_.pullCableAfter) return;
        }
        if (firmware_.Scanning()) StreamDue(now);
    }
}

void UnitSimulator::HandleCommands(Clock::time_point now) {
    uint8_t commands[64];
    // Commands beyond 64 stay in the line and wake the next poll. A failed read gives a negative
    // n, and the loop does nothing.
    const ssize_t n = read(master_, commands, sizeof commands);
    for (ssize_t i = 0; i < n; ++i) {
        const bool wasScanning = firmware_.Scanning();
        if (const auto reply = firmware_.Command(commands[i])) Reply(*reply);
        // Only the change from idle to scanning starts the pacer, so a second start command during
        // a scan does not disturb it. firstScan_ keeps its first value, and the timed faults count
        // from there.
        if (firmware_.Scanning() && !wasScanning) {
            pacer_.Start(now);
            if (!firstScan_) firstScan_ = now;
        }
    }
}

void UnitSimulator::Reply(uint8_t byte) {
    // A reply must not be lost to a full line; wait briefly for room.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Tries 100 times with 1 ms between, about 0.1 s in all, and streaming pauses meanwhile.
        // An error other than a full line or an interruption gives up at once.
        if (write(master_, &byte, 1) == 1) return;
        if (errno != EAGAIN && errno != EINTR) return;
        usleep(1000);
    }
}

// Counts wall time from the first scan, including pauses when scanning was stopped in between.
std::optional<double> UnitSimulator::StreamingSeconds(Clock::time_point now) const {
    if (!firstScan_) return std::nullopt;
    return std::chrono::duration<double>(now - *firstScan_).count();
}

// With an overrun after 0.2 s lasting 0.5 s, this is true from 0.2 up to but not including 0.7.
// The first call past the end sets episodeDone_, so the episode happens once. It also clears
// overrunSignalled_ so that a later overrun is reported afresh.
bool UnitSimulator::InOverrunEpisode(Clock::time_point now) {
    if (!options_.overrunAfter || episodeDone_) return false;
    const double seconds = StreamingSeconds(now).value_or(0.0);
    if (seconds < *options_.overrunAfter) return false;
    if (seconds >= *options_.overrunAfter + options_.overrunFor) {
        episodeDone_ = true;
        overrunSignalled_ = false;
        return false;
    }
    return true;
}

void UnitSimulator::StreamDue(Clock::time_point now) {
    const uint64_t due = std::min(pacer_.Due(now), kMostSamplesAtOnce);
    if (due == 0) return;
    samples_.resize(due);
    // Pulled before the overrun check, so samples lost in the episode are still taken from the
    // source instead of being sent late.
    source_->Pull(samples_.data(), due);
    pacer_.Skip(now);
    if (InOverrunEpisode(now)) {
        NoteOverrun();  // the computer did not read: the unit's buffer spilled
        return;
    }
    bytes_.clear();
    usblink::AppendFrames(samples_.data(), due, bytes_);
    ApplyLineFaults(bytes_);
    Send(bytes_);
}

// Each byte gets two independent draws, so a stray byte may even precede one that is dropped.
// Either fault shifts the three-byte frames behind it. The generator is seeded from the options,
// which makes the choices repeatable.
void UnitSimulator::ApplyLineFaults(std::vector<uint8_t>& bytes) {
    if (options_.dropRate <= 0 && options_.insertRate <= 0) return;
    std::bernoulli_distribution drop(options_.dropRate), insert(options_.insertRate);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::vector<uint8_t> faulty;
    faulty.reserve(bytes.size() + bytes.size() / 8);
    for (uint8_t byte : bytes) {
        if (insert(random_)) faulty.push_back(static_cast<uint8_t>(anyByte(random_)));
        if (!drop(random_)) faulty.push_back(byte);
    }
    bytes.swap(faulty);
}

// write may take part of the batch, so sending goes on from `done`. When the line is full the cut
// can fall inside a frame; the next batch starts with a new frame again.
void UnitSimulator::Send(const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        NoteOverrun();  // the line is full: the rest is lost, as in the unit's FIFO
        return;
    }
    // A batch that got through whole ends the episode, so the next loss is signalled again.
    overrunSignalled_ = false;
}

// A line that stays full fails on every pass; the flag turns that run of losses into a single
// signal.
void UnitSimulator::NoteOverrun() {
    if (overrunSignalled_) return;
    overrunSignalled_ = true;
    usblink::SignalSimOverrun(master_);
}
