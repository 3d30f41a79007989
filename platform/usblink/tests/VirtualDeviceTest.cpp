// The in-process unit behind the transport calls.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "ScriptSource.h"
#include "SignalMath.h"
#include "UnitStream.h"
#include "UsbLink.h"
#include "VirtualDevice.h"
#include "VirtualUnitControl.h"

namespace {

using namespace usblink;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The script fixes the levels and times that the tests then expect to find in the stream.
std::unique_ptr<SignalSource> Script(const std::string& text) {
    std::string error;
    auto script = ParseSignalScript(text, &error);
    EXPECT_TRUE(script) << error;
    return std::make_unique<ScriptSource>(*script);
}

// Reads what the unit sends for `duration`.
std::vector<uint8_t> Collect(UnitDevice& device, std::chrono::milliseconds duration) {
    std::vector<uint8_t> bytes;
    const auto end = Clock::now() + duration;
    uint8_t buffer[2048];
    // The deadline is checked only between reads, so the last one may run up to 20 ms past it. A
    // read that times out without data still succeeds and adds nothing.
    while (Clock::now() < end) {
        uint32_t read = 0;
        EXPECT_EQ(device.Read(buffer, sizeof buffer, &read, 20), kSuccess);
        bytes.insert(bytes.end(), buffer, buffer + read);
    }
    return bytes;
}

// Sends one command byte. A failed ASSERT returns only from this helper, so the caller goes on.
void Send(UnitDevice& device, uint8_t command) {
    uint32_t written = 0;
    ASSERT_EQ(device.Write(&command, 1, &written, 100), kSuccess);
    ASSERT_EQ(written, 1u);
}

// Returns nothing when no byte comes within 100 ms, which some tests expect. Use it only while no
// stream runs and the queue is empty, because it takes the first byte it reads as the reply.
std::optional<uint8_t> Ask(UnitDevice& device, uint8_t command) {
    Send(device, command);
    uint8_t reply = 0;
    uint32_t read = 0;
    EXPECT_EQ(device.Read(&reply, 1, &read, 100), kSuccess);
    return read == 1 ? std::optional<uint8_t>(reply) : std::nullopt;
}

// A frame is three bytes: the sync byte, then the sample with its low byte first. Bytes E8 03 give
// 1000, and FF FF give 65535, which the cast turns into -1.
std::vector<int16_t> Decode(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> samples;
    // Written as i + 2 < size so that an empty input can't wrap around; an incomplete frame at the
    // end is dropped.
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
        EXPECT_EQ(bytes[i], kFrameSync) << "frame " << i / 3;
        // After one lost byte every later frame would be shifted too, so decoding stops at the
        // first mismatch instead of reporting each one.
        if (bytes[i] != kFrameSync) break;
        samples.push_back(static_cast<int16_t>(bytes[i + 1] | bytes[i + 2] << 8));
    }
    return samples;
}

TEST(VirtualUnitCommands, AnswersLikeTheUnitAndStaysQuietWhenNotScanning) {
    VirtualDevice device(Script("tone 300 Hz"), {});
    EXPECT_EQ(Ask(device, 2), 7);
    // Commands 13 and 1 must leave no reply of their own: a stray byte would be read as the answer
    // to the 18 that follows.
    Send(device, 13);
    EXPECT_EQ(Ask(device, 18), 0x02);
    Send(device, 1);
    EXPECT_EQ(Ask(device, 18), 0x00);
    EXPECT_EQ(Ask(device, 8), std::nullopt);  // no reply, no stream
    EXPECT_TRUE(Collect(device, 100ms).empty());
}

TEST(VirtualUnitCommands, VersionComesFromTheEnvironmentWhenValid) {
    // Only whole numbers from 0 to 255 count, the range of the single reply byte. Anything else,
    // the empty text included, falls back to 7.
    const std::pair<const char*, int> cases[] = {{"5", 5},   {"255", 255}, {"0", 0},
                                                 {"256", 7}, {"x", 7},     {"", 7}};
    for (const auto& [text, version] : cases) {
        setenv("ORVENA_UNIT_VERSION", text, 1);
        EXPECT_EQ(VirtualUnitFirmware().version, version) << text;
    }
    unsetenv("ORVENA_UNIT_VERSION");
    EXPECT_EQ(VirtualUnitFirmware().version, 7);
}

TEST(VirtualUnitStream, FramesCarryTheSourceAndComeNoFasterThanTheirTime) {
    VirtualDevice device(Script("silence 0.2 s; tone 300 Hz -10 dB"), {});
    // Taken before the start command, so the measured time covers the whole stream and the upper
    // limit on frames holds even if the command is slow.
    const auto start = Clock::now();
    Send(device, 7);
    const auto bytes = Collect(device, 600ms);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    Send(device, 8);

    ASSERT_EQ(bytes.size() % 3, 0u);
    const double frames = bytes.size() / 3.0;
    // The extra frame allows for rounding at the edge. The lower limit grants 0.1 s for starting
    // up and for frames not yet read: at 0.6 s and 23437.5 samples a second, between about 11719
    // and 14063 frames pass.
    EXPECT_LE(frames, elapsed * kUnitSampleRate + 1);
    EXPECT_GE(frames, (elapsed - 0.1) * kUnitSampleRate);
    const auto samples = Decode(bytes);
    // The 0.2 s of silence end at sample 4687.5. Measuring up to 4600 and again from 4800 keeps
    // the step out of both ranges.
    EXPECT_EQ(MeanAbsLevelDb(samples, 0, 4600), -180.0);
    EXPECT_NEAR(MeanAbsLevelDb(samples, 4800, samples.size()), -10.0, 0.3);
    EXPECT_NEAR(ZeroCrossingFrequency(samples, kUnitSampleRate, 4800), 300.0, 0.5);
}

TEST(VirtualUnitStream, AReaderThatStopsCausesOneOverrunAndAFlushRecovers) {
    VirtualDevice device(Script("noise -20 dB"), {});
    Send(device, 7);
    // 1.5 s of stream are about 105000 bytes, well over the 65536 that fit, so the overrun doesn't
    // depend on exact timing.
    std::this_thread::sleep_for(1500ms);  // 64 KiB hold about 0.93 s of stream
    // Stopped first, so no frame comes between the two checks: the overrun is
    // reported once, and the queue keeps the bytes it held.
    Send(device, 8);
    uint32_t waiting = 0, status = 0;
    ASSERT_EQ(device.CheckRxQueue(&waiting, &status), kSuccess);
    EXPECT_EQ(status, kQueueOverrun);
    EXPECT_EQ(waiting, VirtualDevice::kRxQueueBytes);
    ASSERT_EQ(device.CheckRxQueue(&waiting, &status), kSuccess);
    EXPECT_EQ(status, kQueueReady);
    EXPECT_EQ(waiting, VirtualDevice::kRxQueueBytes);

    // Streaming on into the full queue loses bytes again; the flush forgets
    // that loss with the bytes, and the stream goes on.
    Send(device, 7);
    std::this_thread::sleep_for(50ms);
    ASSERT_EQ(device.Flush(true, true), kSuccess);
    ASSERT_EQ(device.CheckRxQueue(&waiting, &status), kSuccess);
    EXPECT_NE(status, kQueueOverrun);
    // 3000 bytes are 1000 frames, or about 43 ms, which leaves room for a delay between the flush
    // and the check.
    EXPECT_LT(waiting, 3000u);  // at most what came since the flush
    const auto again = Collect(device, 200ms);
    // Fewer than 3000 bytes were waiting before, so more than that proves that new frames arrived.
    // 200 ms bring about 14000.
    EXPECT_GT(again.size(), 3000u);
    ASSERT_EQ(device.CheckRxQueue(&waiting, &status), kSuccess);
    EXPECT_NE(status, kQueueOverrun);
}

TEST(VirtualUnitStream, ReadOnAnIdleUnitWaitsForTheTimeout) {
    VirtualDevice device(Script("tone 300 Hz"), {});
    uint8_t buffer[16];
    // Starts at 1 so that the final zero shows that Read itself set the count.
    uint32_t read = 1;
    const auto start = Clock::now();
    EXPECT_EQ(device.Read(buffer, sizeof buffer, &read, 150), kSuccess);
    // 5 ms less than the timeout, as a tolerance for timer granularity.
    EXPECT_GE(Clock::now() - start, 145ms);
    EXPECT_EQ(read, 0u);
}

// A capture source that can be unplugged.
class PluggableSource : public SignalSource {
public:
    // Hands out at most 100 samples a call, so the unit has to cope with a source that delivers
    // less than asked. The fill is limited by count as well, which keeps it inside the caller's
    // buffer.
    size_t Pull(int16_t* out, size_t count) override {
        std::fill(out, out + std::min<size_t>(count, 100), int16_t{1000});
        return std::min<size_t>(count, 100);
    }
    bool Live() const override { return true; }
    bool Healthy() const override { return plugged_; }
    // Refers to the test's own flag, since the device owns the source and the test could not reach
    // it otherwise. It is atomic because it changes while the unit is streaming, and it must
    // outlive the source.
    std::atomic<bool>& plugged_;
    explicit PluggableSource(std::atomic<bool>& plugged) : plugged_(plugged) {}
};

TEST(VirtualUnitStream, ASourceThatGoesAwayEndsTheLinkLikeAPulledCable) {
    // Declared before the device and therefore destroyed after it, so the source never refers to a
    // dead flag.
    std::atomic<bool> plugged{true};
    VirtualDevice device(std::make_unique<PluggableSource>(plugged), {});
    Send(device, 7);
    EXPECT_FALSE(Collect(device, 50ms).empty());
    plugged = false;
    // Gives the unit time to ask its source again and notice the loss.
    std::this_thread::sleep_for(20ms);
    uint8_t buffer[16];
    uint32_t read = 0, waiting = 0, status = 0, written = 0;
    EXPECT_EQ(device.Read(buffer, sizeof buffer, &read, 200), kReadError);
    EXPECT_EQ(device.CheckRxQueue(&waiting, &status), kReadError);
    const uint8_t command = 8;
    EXPECT_NE(device.Write(&command, 1, &written, 100), kSuccess);
}

TEST(VirtualUnitSelection, GeneratorAndScriptUnitsOpenThroughTheTransportCalls) {
    for (const char* value : {"tone:440", "tone:440 Hz -20 dB harmonics 2",
                              "script:silence 1 s; noise", "script:tone 300 Hz"}) {
        // The unit is chosen through the environment, so the variable must be set before the
        // devices are counted and opened.
        setenv("ORVENA_UNIT", value, 1);
        uint32_t count = 0;
        ASSERT_EQ(GetDeviceCount(&count), kSuccess);
        EXPECT_EQ(count, 1u) << value;
        Handle handle = nullptr;
        ASSERT_EQ(OpenDevice(0, &handle), kSuccess) << value;
        const uint8_t command = 2;
        uint32_t written = 0, read = 0;
        uint8_t reply = 0;
        ASSERT_EQ(Write(handle, &command, 1, &written), kSuccess);
        ASSERT_EQ(Read(handle, &reply, 1, &read), kSuccess);
        EXPECT_EQ(reply, 7);
        EXPECT_EQ(Close(handle), kSuccess);
        // The handle is used after closing on purpose: it must be recognised as invalid.
        EXPECT_EQ(WaitForRxQueue(handle, 0, nullptr), kInvalidHandle) << "closed";
    }
    // Each value names a known scheme, so it is the argument that makes opening fail: a tone that
    // is no frequency, and files that don't exist.
    for (const char* value : {"tone:fast", "wav:/nonexistent/a.wav", "script:/nonexistent/s.txt"}) {
        setenv("ORVENA_UNIT", value, 1);
        Handle handle = nullptr;
        EXPECT_NE(OpenDevice(0, &handle), kSuccess) << value;
    }
    unsetenv("ORVENA_UNIT");
}

}  // namespace
