// The latest value handed between threads: the initial value, Forget, and a
// pair written together never read apart; the forget request built on it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/ForgetRequest.h"
#include "framework/LatestValue.h"

namespace {

// Get gives the initial value both before the first Put and after Forget. Of -20 and -10, put one
// after the other with no read between, only -10 is seen.
TEST(LatestValueTest, GivesTheNewestValueOrTheInitialOneAfterForget) {
    vox::LatestValue<int> value{-60};
    EXPECT_EQ(value.Get(), -60) << "nothing put yet";
    value.Put(-20);
    value.Put(-10);
    EXPECT_EQ(value.Get(), -10);
    value.Forget();
    EXPECT_EQ(value.Get(), -60) << "forgotten";
    value.Put(-30);
    EXPECT_EQ(value.Get(), -30);
}

TEST(LatestValueTest, APairPutTogetherIsReadTogether) {
    struct Pair {
        int64_t a = 0;
        int64_t b = 0;
    };
    vox::LatestValue<Pair> value;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        // Every pair put has b equal to -a, so a read that mixed two puts, say a = 8 with b = -7,
        // would fail the check below.
        for (int64_t n = 1; n <= 200000; ++n) value.Put({n, -n});
        done = true;
    });
    int64_t last = 0;
    while (!done) {
        // The three uses of p must see one and the same pair while the writer goes on putting.
        const Pair& p = value.Get();
        ASSERT_EQ(p.a, -p.b);
        ASSERT_GE(p.a, last) << "never older than what was read before";
        last = p.a;
    }
    writer.join();
    EXPECT_EQ(value.Get().a, 200000);
}

TEST(ForgetRequestTest, AsksMadeBeforeOneHonouringCountOnce) {
    vox::ForgetRequest request;
    EXPECT_FALSE(request.Take()) << "nothing asked";
    request.Ask();
    request.Ask();
    EXPECT_TRUE(request.Take());
    EXPECT_FALSE(request.Take()) << "both asks honoured at once";
    request.Ask();
    EXPECT_TRUE(request.Take());
}

TEST(ForgetRequestTest, AnAskFromTheOtherThreadIsHonouredOnce) {
    vox::ForgetRequest request;
    std::atomic<bool> asked{false};
    std::thread asker([&] {
        request.Ask();
        asked = true;
    });
    // The ask may be taken in the loop, or the loop may end first because asked was set after its
    // last Take. The Take after the join catches that case, so the sum is 1 either way: 0 would be
    // a lost ask, 2 one honoured twice.
    int taken = 0;
    while (!asked) taken += request.Take() ? 1 : 0;
    asker.join();
    taken += request.Take() ? 1 : 0;
    EXPECT_EQ(taken, 1);
}

}  // namespace
