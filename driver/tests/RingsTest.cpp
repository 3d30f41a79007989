/*
 * Checks on a single thread that ValueRing hands values back in the order they were pushed,
 * through partial reads, a wrap, a drain and a reset. Read returns how many values it copied and
 * leaves the others for the next call, so the tests read again to see what remains.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ValueRing.h"

namespace driver {
namespace {

// The ring is filled with 1, 2, 3 up to pending, so the values themselves show the order.
struct ReadCase {
    int pending;
    uint32_t max;
    std::vector<double> copied;
    std::vector<double> left;
};

class ValueRingReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ValueRingReadTest, CopiesOldestFirstAndKeepsTheRest) {
    const ReadCase& c = GetParam();
    ValueRing ring;
    for (int i = 1; i <= c.pending; ++i) {
        ring.Push(i);
    }
    std::vector<double> got(8, -1.0);
    // Trimming to the returned count makes one comparison check both the count and the values; a
    // slot counted but not written would show as -1.
    got.resize(ring.Read(got.data(), c.max));
    EXPECT_EQ(got, c.copied);
    std::vector<double> rest(8);
    rest.resize(ring.Read(rest.data(), 8));
    EXPECT_EQ(rest, c.left);
}

INSTANTIATE_TEST_SUITE_P(Reads, ValueRingReadTest,
                         ::testing::Values(ReadCase{3, 0, {}, {1, 2, 3}},
                                           ReadCase{3, 2, {1, 2}, {3}},
                                           ReadCase{3, 5, {1, 2, 3}, {}}, ReadCase{0, 5, {}, {}}));

TEST(ValueRingTest, KeepsOrderAcrossTheWrap) {
    ValueRing ring;
    std::vector<double> sink(ValueRing::kSize);
    // Pushing and then reading kSize - 1 values leaves both positions one slot before the end, so
    // 7 takes the last slot and 8 and 9 continue at the start.
    for (int i = 0; i < ValueRing::kSize - 1; ++i) {
        ring.Push(0);
    }
    ASSERT_EQ(ring.Read(sink.data(), ValueRing::kSize), ValueRing::kSize - 1u);
    for (double v : {7.0, 8.0, 9.0}) {
        ring.Push(v);
    }
    ASSERT_EQ(ring.Read(sink.data(), 8), 3u);
    EXPECT_EQ(std::vector<double>(sink.begin(), sink.begin() + 3), (std::vector<double>{7, 8, 9}));
}

TEST(ValueRingTest, DrainOldestEmptiesTheRing) {
    ValueRing ring;
    double oldest = 0;
    EXPECT_FALSE(ring.DrainOldest(&oldest));
    for (double v : {440.7, 300.0, 200.0}) {
        ring.Push(v);
    }
    // One call returns 440.7 and discards 300 and 200 with it, which is why the next call finds
    // nothing.
    ASSERT_TRUE(ring.DrainOldest(&oldest));
    EXPECT_EQ(oldest, 440.7);
    EXPECT_FALSE(ring.DrainOldest(&oldest));
}

TEST(ValueRingTest, ResetEmptiesWithoutReading) {
    ValueRing ring;
    ring.Push(1);
    ring.Reset();
    double v;
    EXPECT_EQ(ring.Read(&v, 1), 0u);
    // The ring must stay usable after Reset and deliver 2, not the discarded 1.
    ring.Push(2);
    ASSERT_EQ(ring.Read(&v, 1), 1u);
    EXPECT_EQ(v, 2);
}

}  // namespace
}  // namespace driver
