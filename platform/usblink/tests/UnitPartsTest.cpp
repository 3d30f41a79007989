// The small parts both units are built from: firmware, pacer, frames, receive queue.
#include <gtest/gtest.h>

#include "BoundedByteQueue.h"
#include "StreamPacer.h"
#include "UnitFirmware.h"
#include "UnitStream.h"

namespace {

using namespace usblink;
using namespace std::chrono_literals;

// The commands in before are sent first and their replies ignored; an empty reply means the unit
// must stay silent.
struct CommandCase {
    std::vector<uint8_t> before;
    uint8_t command;
    std::optional<uint8_t> reply;
};

TEST(UnitFirmwareCommands, RepliesAndPortBits) {
    // Command 18 reads the port bits back. Commands 11, 13, 15 and 17 set bits 0 to 3, and an even
    // code clears the bit set by the odd code after it: with all four set the port is 0x0F, and 12
    // takes away the 0x02 of 13, leaving 0x0D.
    const CommandCase cases[] = {
        {{}, 2, 7},
        {{}, 18, 0},
        {{11}, 18, 0x01},
        {{11, 17}, 18, 0x09},
        {{11, 13, 15, 17, 12}, 18, 0x0D},
        {{17, 16}, 18, 0x00},
        {{13, 1}, 18, 0x00},  // reset clears the port
        {{}, 1, std::nullopt},
        {{}, 7, std::nullopt},
        {{}, 8, std::nullopt},
        {{}, 0, std::nullopt},
        {{}, 9, std::nullopt},
        {{}, 19, std::nullopt},
        {{}, 0x55, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new firmware for each case, so that port bits do not carry over.
        UnitFirmware firmware;
        for (uint8_t code : c.before) firmware.Command(code);
        EXPECT_EQ(firmware.Command(c.command), c.reply)
            << int(c.command) << " after " << c.before.size();
    }
}

TEST(UnitFirmwareCommands, ScanStateAndConfiguredReplies) {
    UnitFirmware firmware;
    firmware.Command(7);
    EXPECT_TRUE(firmware.Scanning());
    firmware.Command(8);
    EXPECT_FALSE(firmware.Scanning());
    firmware.Command(7);
    // Reset ends a running scan just as command 8 does.
    firmware.Command(1);
    EXPECT_FALSE(firmware.Scanning());

    EXPECT_EQ(UnitFirmware({.version = 5}).Command(2), 5);
    EXPECT_EQ(UnitFirmware({.answersVersion = false}).Command(2), std::nullopt);
    UnitFirmware ff({.answersFF = true});
    EXPECT_EQ(ff.Command(2), 0xFF);
    EXPECT_EQ(ff.Command(18), 0xFF);
}

TEST(StreamPacerTiming, SamplesComeDueExactlyAtTheUnitRate) {
    StreamPacer pacer;
    // Starting an hour after the clock's epoch leaves room for the earlier moment tested below,
    // which must give 0 and not wrap.
    const auto start = StreamPacer::Clock::time_point{} + 1h;
    pacer.Start(start);
    EXPECT_EQ(pacer.Due(start), 0u);
    EXPECT_EQ(pacer.Due(start - 1s), 0u);
    EXPECT_EQ(pacer.Due(start + 2s), 46875u);
    // One millisecond is 23.4375 samples, and a sample that is not complete does not count.
    EXPECT_EQ(pacer.Due(start + 1000us), 23u);
    pacer.Take(20);
    EXPECT_EQ(pacer.Due(start + 2s), 46855u);
    pacer.Skip(start + 2s);
    EXPECT_EQ(pacer.Due(start + 2s), 0u);
    EXPECT_EQ(pacer.Due(start + 4s), 46875u);
    // Ten hours are 36000 x 23437.5 = 843750000 samples; the 46875 skipped above are added back.
    EXPECT_EQ(pacer.Due(start + 10h) + 46875, 843750000u);  // 10 h, no drift
}

TEST(StreamPacerTiming, AWaitForSamplesEndsAtTheFirstMomentTheyAreAllDue) {
    StreamPacer pacer;
    const auto start = StreamPacer::Clock::time_point{} + 1h;
    pacer.Start(start);
    for (const uint64_t taken : {uint64_t{0}, uint64_t{7}, uint64_t{320}, uint64_t{843750000}}) {
        // The amounts add up over the rounds, so the last one checks the rounding far into a long
        // run.
        pacer.Take(taken);
        for (const uint64_t more : {1, 23, 320, 1280}) {
            const auto at = pacer.DueAt(more);
            EXPECT_EQ(pacer.Due(at), more) << taken << " + " << more;
            EXPECT_LT(pacer.Due(at - 1us), more) << taken << " + " << more;
        }
    }
}

TEST(UnitFrames, SamplesBecomeSyncLowHigh) {
    const int16_t samples[] = {0, -1, 0x1234, -32768, 0x5555};
    std::vector<uint8_t> bytes;
    AppendFrames(samples, 5, bytes);
    // The low byte comes first, so 0x1234 gives 34 12 and -32768 gives 00 80. Sample bytes equal
    // to the sync byte are not escaped: 0x5555 yields three bytes of 0x55.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x55, 0x00, 0x00, 0x55, 0xFF, 0xFF, 0x55, 0x34, 0x12,
                                           0x55, 0x00, 0x80, 0x55, 0x55, 0x55}));
}

TEST(BoundedByteQueueFill, KeepsOrderAcrossTheWrapAndMarksWhatDidNotFit) {
    BoundedByteQueue queue(8);
    const uint8_t first[] = {1, 2, 3, 4, 5, 6};
    queue.Push(first, 6);
    uint8_t out[8];
    ASSERT_EQ(queue.Pop(out, 4), 4u);
    const uint8_t second[] = {7, 8, 9, 10, 11, 12, 13};
    // Two bytes are left in a queue of 8, so 7 to 12 fit and 13 is dropped: the oldest bytes are
    // kept, and the overrun is marked.
    queue.Push(second, 7);
    EXPECT_TRUE(queue.Overrun());
    EXPECT_EQ(queue.Size(), 8u);
    ASSERT_EQ(queue.Pop(out, 8), 8u);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 8),
              (std::vector<uint8_t>{5, 6, 7, 8, 9, 10, 11, 12}));
    queue.Clear();
    // Clear removes the mark as well as the bytes.
    EXPECT_FALSE(queue.Overrun());
    EXPECT_EQ(queue.Pop(out, 8), 0u);
}

}  // namespace
