// The simulator as the driver meets it: a child process on a pseudo-terminal,
// reached through the transport calls with ORVENA_UNIT=sim:<path>.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/usblink/UsbLink.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Owns one simulator process. The constructor returns once the child has printed its first line or
// closed its output; an empty Path() means it did not start properly.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            // The pointers refer to the strings in `args`, which live until execv replaces the
            // process. execv needs the null pointer at the end.
            std::vector<char*> argv{const_cast<char*>(UNITSIM_PATH)};
            for (auto& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(UNITSIM_PATH, argv.data());
            // Reached only if execv failed. _exit avoids flushing stdio buffers copied from the
            // parent and running its exit handlers in the child.
            _exit(127);
        }
        // The parent must drop its copy of the write end, or fgets would never see the end of the
        // pipe when the child dies without printing.
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[256] = {};
        if (fgets(line, sizeof line, stream)) path_ = std::string(line, strcspn(line, "\n"));
        fclose(stream);
    }
    ~SimProcess() {
        // Once ExitStatus has reaped the child, its number may belong to another process, so it
        // must not be signalled again. Otherwise waitpid blocks until the child is gone and leaves
        // no zombie.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Path() const { return path_; }
    // Exit status once the process has ended by itself, waiting up to `limit`.
    std::optional<int> ExitStatus(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // -1 stands for an end by a signal, which keeps it apart from the exit codes 0 to
                // 255.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    std::string path_;
};

class UnitSimTest : public ::testing::Test {
protected:
    // May be called again within a test; close the old handle first, as it is overwritten here.
    // The new simulator starts before the assignment ends the old one. The variable has to be set
    // before OpenDevice, which finds the simulator through it.
    void Start(std::vector<std::string> args) {
        sim_ = std::make_unique<SimProcess>(std::move(args));
        ASSERT_FALSE(sim_->Path().empty());
        setenv("ORVENA_UNIT", ("sim:" + sim_->Path()).c_str(), 1);
        ASSERT_EQ(usblink::OpenDevice(0, &handle_), usblink::kSuccess);
        usblink::SetTimeouts(300, 300);
    }
    // Runs before the members are destroyed, so the handle closes while the simulator still
    // exists.
    void TearDown() override {
        if (handle_) usblink::Close(handle_);
        unsetenv("ORVENA_UNIT");
    }
    void Send(uint8_t command) {
        uint32_t written = 0;
        ASSERT_EQ(usblink::Write(handle_, &command, 1, &written), usblink::kSuccess);
    }
    // Returns nullopt when no byte came. That read must still report success, so silence counts as
    // a valid answer and not as a failure.
    std::optional<uint8_t> Ask(uint8_t command) {
        Send(command);
        std::this_thread::sleep_for(50ms);
        uint8_t reply = 0;
        uint32_t read = 0;
        EXPECT_EQ(usblink::Read(handle_, &reply, 1, &read), usblink::kSuccess);
        return read == 1 ? std::optional<uint8_t>(reply) : std::nullopt;
    }
    // Stream bytes for `duration`; stops at a failing read and says so.
    std::vector<uint8_t> Collect(std::chrono::milliseconds duration, bool* failed = nullptr) {
        std::vector<uint8_t> bytes;
        uint8_t buffer[2048];
        const auto end = Clock::now() + duration;
        while (Clock::now() < end) {
            uint32_t read = 0;
            // Reading nothing is not a failure: the loop goes on until the time is up. Only an
            // error code sets `failed`, which the caller must have initialised to false.
            if (usblink::Read(handle_, buffer, sizeof buffer, &read) != usblink::kSuccess) {
                if (failed) *failed = true;
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + read);
        }
        return bytes;
    }
    // Takes the first byte as the start of a frame and looks at every third one. An incomplete
    // frame at the end is ignored: of 7 bytes, positions 0 and 3 are checked.
    static size_t MisalignedFrames(const std::vector<uint8_t>& bytes) {
        size_t bad = 0;
        for (size_t i = 0; i + 2 < bytes.size(); i += 3) bad += bytes[i] != 0x55;
        return bad;
    }

    std::unique_ptr<SimProcess> sim_;
    usblink::Handle handle_ = nullptr;
};

// A reply of nullopt means the unit is expected to stay silent.
struct ReplyCase {
    std::vector<std::string> args;
    uint8_t command;
    std::optional<uint8_t> reply;
};

TEST_F(UnitSimTest, RepliesFollowTheOptions) {
    const ReplyCase cases[] = {
        {{}, 2, 7},
        {{"--version", "5"}, 2, 5},
        {{"--version", "255"}, 2, 0xFF},
        {{"--no-version"}, 2, std::nullopt},
        {{"--answer-ff"}, 2, 0xFF},
        {{"--answer-ff"}, 18, 0xFF},
        {{}, 18, 0},
        {{}, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        Start(c.args);
        EXPECT_EQ(Ask(c.command), c.reply)
            << int(c.command) << " with " << c.args.size() << " args";
        // Closed here because the next Start opens a new handle; setting it to null keeps TearDown
        // from closing it a second time after the last case.
        usblink::Close(handle_);
        handle_ = nullptr;
    }
}

// Command 10+2n clears bit n and 11+2n sets it. So 15 sets bit 2 and 11 sets bit 0, giving 4 + 1 =
// 5, and 10 clears bit 0 and leaves 4.
TEST_F(UnitSimTest, PortBitsAreKept) {
    Start({});
    Send(15);
    Send(11);
    EXPECT_EQ(Ask(18), 0x05);
    Send(10);
    EXPECT_EQ(Ask(18), 0x04);
}

TEST_F(UnitSimTest, ScanningStreamsAlignedFramesAtTheUnitRate) {
    Start({"--signal", "tone 300 Hz -10 dB"});
    const auto start = Clock::now();
    Send(7);
    const auto bytes = Collect(500ms);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    Send(8);
    EXPECT_EQ(MisalignedFrames(bytes), 0u);
    // Half a second holds about 11719 frames. No more than the elapsed time allows may arrive,
    // plus one for rounding, and 0.1 s may be missing for start-up and bytes on their way, which
    // leaves at least about 9375.
    EXPECT_LE(bytes.size() / 3.0, elapsed * 23437.5 + 1);
    EXPECT_GE(bytes.size() / 3.0, (elapsed - 0.1) * 23437.5);
    // Gives the stop command time to take effect, then discards what was sent before it, so the
    // last check sees only stream written after the stop.
    std::this_thread::sleep_for(50ms);
    usblink::FlushBuffers(handle_, true, true);
    EXPECT_TRUE(Collect(100ms).empty());
}

// Half a second is about 35000 bytes, so a rate of 0.001 loses around 35 of them. The fixed seed
// keeps the choice of bytes the same from run to run.
TEST_F(UnitSimTest, DroppedBytesKnockFramesOutOfStep) {
    Start({"--drop-rate", "0.001", "--seed", "3"});
    Send(7);
    EXPECT_GT(MisalignedFrames(Collect(500ms)), 0u);
}

TEST_F(UnitSimTest, APulledCableFailsTheReadsAndEndsTheSimulator) {
    Start({"--pull-cable-after", "0.3"});
    Send(7);
    bool failed = false;
    // The two seconds are only an upper limit: Collect ends at the first failing read, expected
    // soon after 0.3 s.
    Collect(2000ms, &failed);
    EXPECT_TRUE(failed);
    uint32_t waiting = 0, status = 0;
    EXPECT_NE(usblink::CheckRxQueue(handle_, &waiting, &status), usblink::kSuccess);
    // The simulator ends by itself and with 0, because a pulled cable is a normal return from Run.
    EXPECT_EQ(sim_->ExitStatus(1000ms), 0);
}

// Watches the queue status for `duration`; true when an overrun was reported.
bool SawOverrun(usblink::Handle handle, std::chrono::milliseconds duration) {
    const auto end = Clock::now() + duration;
    uint8_t buffer[2048];
    while (Clock::now() < end) {
        uint32_t waiting = 0, status = 0, read = 0;
        if (usblink::CheckRxQueue(handle, &waiting, &status) != usblink::kSuccess) return false;
        if (status == usblink::kQueueOverrun) return true;
        // Draining the line keeps it from filling up, so watching does not itself cause an
        // overrun.
        if (waiting > 0) usblink::Read(handle, buffer, sizeof buffer, &read);
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// The first half asks for an overrun at 0.2 s: a watch of 150 ms must see none, the longer one
// must. The second asks for no fault and simply leaves the line unread.
TEST_F(UnitSimTest, OverrunsAreReportedWhenAskedForOrWhenTheLineIsNotRead) {
    Start({"--overrun-after", "0.2"});
    Send(7);
    EXPECT_FALSE(SawOverrun(handle_, 150ms));
    EXPECT_TRUE(SawOverrun(handle_, 1000ms));
    usblink::Close(handle_);

    Start({});
    Send(7);
    std::this_thread::sleep_for(3000ms);  // the pty holds well under a second of stream
    // Three seconds are about 210000 bytes, far more than the line holds. The report has to be
    // still waiting when the status is first asked for.
    EXPECT_TRUE(SawOverrun(handle_, 100ms));
}

// Code 2 comes from ParseSimOptions, code 1 from MakeSource: "buzz 3 s" is a non-empty text and so
// passes the option parser, but it is no valid signal. The commands run through a shell, which is
// why that text is quoted.
TEST(UnitSimCommandLine, HelpAndMistakes) {
    const std::pair<std::string, int> cases[] = {
        {" --help", 0},
        {" --bogus", 2},
        {" --drop-rate 2", 2},
        {" --version 300", 2},
        {" --signal 'buzz 3 s'", 1},
        {" --wav /nonexistent/a.wav", 1},
    };
    for (const auto& [args, code] : cases) {
        const int status =
            std::system((std::string(UNITSIM_PATH) + args + " >/dev/null 2>&1").c_str());
        EXPECT_EQ(WEXITSTATUS(status), code) << args;
    }
}

}  // namespace
