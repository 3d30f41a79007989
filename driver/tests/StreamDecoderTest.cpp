/*
 * Checks the path from raw bytes to samples and on to their two consumers. The decoder takes a
 * frame as 0x55, low byte, high byte, so 55 34 12 gives 0x1234, and pushes the result into the
 * ring. From there Read and TakeForAnalysis advance independently: reading a sample does not use
 * it up for the analysis. The ring tests push samples directly and cover the wrap, a reader
 * crossing it and the drop after an overrun.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SampleRing.h"
#include "StreamDecoder.h"

namespace driver {
namespace {

using Bytes = std::vector<uint8_t>;

struct DecodeCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits
    // only.
    const char* name;
    std::vector<Bytes> reads;      // what successive reads deliver
    std::vector<int16_t> samples;  // what reaches the ring
    uint32_t kept;                 // bytes left for the next read
};

class StreamDecoderTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(StreamDecoderTest, DecodesReadsIntoSamples) {
    const DecodeCase& c = GetParam();
    auto ring = std::make_unique<SampleRing>();
    StreamDecoder decoder(*ring);
    for (const Bytes& read : c.reads) {
        // The target is asked for anew before each read, because bytes kept from the last one must
        // come before the new ones: 55 01, then 02 55, completes 0x0201 and keeps one byte.
        std::copy(read.begin(), read.end(), decoder.ReadTarget());
        decoder.Accept(static_cast<uint32_t>(read.size()));
    }
    std::vector<int16_t> got(16);
    // Read runs before the resize, so it is offered all 16 places and a surplus sample would show
    // up in the comparison.
    got.resize(ring->Read(got.data(), static_cast<uint32_t>(got.size())));
    EXPECT_EQ(got, c.samples);
    EXPECT_EQ(decoder.rxFill(), c.kept);
    // Still the full count although Read has just fetched the samples: only the analysis side
    // lowers it.
    EXPECT_EQ(ring->pendingSamples(), c.samples.size());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, StreamDecoderTest,
    ::testing::Values(DecodeCase{"StrayHighByteFirstIsSkipped",
                                 {{0x12, 0x55, 0x01, 0x02, 0x55, 0x03, 0x04}},
                                 {0x0201, 0x0403},
                                 0},
                      // A stray 0x55 pairs with the next bytes; frames whose high byte is
                      // 0x55 keep it out of step, the first other frame ends it.
                      DecodeCase{"StraySyncYieldsWrongSamplesUntilStep",
                                 {{0x55, 0x55, 0x10, 0x55, 0x55, 0x20, 0x00, 0x55, 0x30, 0x00}},
                                 {0x1055, 0x2055, 0x0030},
                                 0},
                      DecodeCase{"FramesSplitAcrossReads",
                                 {{0x55, 0x01}, {0x02, 0x55}, {0x03, 0x04}},
                                 {0x0201, 0x0403},
                                 0},
                      DecodeCase{"ExactlyOneFrame", {{0x55, 0x34, 0x12}}, {0x1234}, 0},
                      DecodeCase{"TwoBytesWait", {{0x55, 0x34}}, {}, 2},
                      DecodeCase{"AllSyncBytes", {{0x55, 0x55, 0x55}}, {0x5555}, 0},
                      DecodeCase{"SignedLittleEndian",
                                 {{0x55, 0xFF, 0xFF, 0x55, 0x00, 0x80, 0x55, 0xFF, 0x7F}},
                                 {-1, -32768, 32767},
                                 0},
                      DecodeCase{
                          "PartialFrameAfterWholeOnes", {{0x55, 0x01, 0x00, 0x55, 0x02}}, {1}, 2},
                      DecodeCase{"GarbageOnlyKeepsTwo", {{0x01, 0x02, 0x03, 0x04}}, {}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SampleRingTest, WrapsAfterTwentySecondsAndOverwritesTheFirst) {
    auto ring = std::make_unique<SampleRing>();
    for (uint32_t n = 0; n < SampleRing::kSize; ++n) {
        ring->Push(static_cast<int16_t>(n % 30000));
    }
    // After a whole lap the write index equals the reader's again, which looks the same as an
    // empty ring.
    EXPECT_EQ(ring->adcWrite(), 0u);
    ring->Push(-5);  // the 468751st sample lands in slot 0
    EXPECT_EQ(ring->adcWrite(), 1u);
    // The reader still at slot 0 sees only what lies between it and adcWrite.
    int16_t got[4] = {};
    ASSERT_EQ(ring->Read(got, 4), 1u);
    EXPECT_EQ(got[0], -5);
}

TEST(SampleRingTest, ReaderFollowsAcrossTheWrapInOrder) {
    auto ring = std::make_unique<SampleRing>();
    std::vector<int16_t> sink(4096);
    for (uint32_t n = 0; n < SampleRing::kSize - 2; ++n) {
        ring->Push(1);
        // Reading up to 4096 after every 4000 pushes keeps the reader from being lapped.
        if (n % 4000 == 0) {
            ring->Read(sink.data(), static_cast<uint32_t>(sink.size()));
        }
    }
    ring->Read(sink.data(), static_cast<uint32_t>(sink.size()));
    // One block across the wrap, as the offline analysis pushes.
    const int16_t block[] = {10, 11, 12, 13};
    ring->Push(block, 4);
    EXPECT_EQ(ring->adcWrite(), 2u);
    // The block fills the last two slots, then 0 and 1; the pending count is not wrapped and may
    // exceed the ring's size.
    EXPECT_EQ(ring->pendingSamples(), SampleRing::kSize + 2);
    int16_t got[8] = {};
    ASSERT_EQ(ring->Read(got, 8), 4u);
    EXPECT_EQ(std::vector<int16_t>(got, got + 4), (std::vector<int16_t>{10, 11, 12, 13}));
}

TEST(SampleRingTest, OverrunDropsUndeliveredAndUnanalysedSamples) {
    auto ring = std::make_unique<SampleRing>();
    for (int16_t v : {1, 2, 3}) {
        ring->Push(v);
    }
    ring->DropUnread();
    EXPECT_EQ(ring->pendingSamples(), 0u);
    ring->Push(4);
    int16_t got[4] = {};
    ASSERT_EQ(ring->Read(got, 4), 1u);
    EXPECT_EQ(got[0], 4);
    int16_t analysed = 0;
    // The analysis position has skipped 1, 2 and 3 as well, not just the reader's.
    ring->TakeForAnalysis(&analysed, 1);
    EXPECT_EQ(analysed, 4);
    // The reader moves past the drop once only.
    ring->Push(5);
    ASSERT_EQ(ring->Read(got, 4), 1u);
    EXPECT_EQ(got[0], 5);
}

}  // namespace
}  // namespace driver
