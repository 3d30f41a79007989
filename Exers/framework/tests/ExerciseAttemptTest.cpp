// The attempt's states and what each step counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ExerciseAttempt.h"

namespace {

using State = vox::ExerciseAttempt::State;

TEST(ExerciseAttemptTest, EachResultIsCountedOnce) {
    // Steps: S start, W win, L lose, R reset; counted: + won, - lost.
    struct Case {
        // In "SS" the second start counts the running attempt as lost and begins another. In
        // "SWRW" the win after the reset counts although no start came before it, giving "++". In
        // "SWL" the lose after the win counts nothing and leaves the state at won.
        const char* steps;
        const char* counted;
        State after;
    } cases[] = {
        {"", "", State::kIdle},       {"S", "", State::kRunning},    {"SW", "+", State::kWon},
        {"SWW", "+", State::kWon},    {"W", "+", State::kWon},       {"SL", "-", State::kIdle},
        {"SR", "-", State::kIdle},    {"SWR", "+", State::kIdle},    {"SWRW", "++", State::kWon},
        {"SS", "-", State::kRunning}, {"SWS", "+", State::kRunning}, {"L", "", State::kIdle},
        {"R", "", State::kIdle},      {"SLL", "-", State::kIdle},    {"SRR", "-", State::kIdle},
        {"SWL", "+", State::kWon},
    };
    for (const Case& c : cases) {
        std::string counted;
        // The callback is the only way a result gets out; the string collects the order as well as
        // the number of results.
        vox::ExerciseAttempt attempt([&counted](bool won) { counted += won ? '+' : '-'; });
        for (const char* step = c.steps; *step; ++step) {
            switch (*step) {
                case 'S':
                    attempt.Start();
                    break;
                case 'W':
                    attempt.Win();
                    break;
                case 'L':
                    attempt.Lose();
                    break;
                case 'R':
                    attempt.Reset();
                    break;
            }
        }
        EXPECT_EQ(counted, c.counted) << c.steps;
        EXPECT_EQ(attempt.Current(), c.after) << c.steps;
    }
}

TEST(ExerciseAttemptTest, WinAndLoseSayWhetherTheyCounted) {
    int count = 0;
    vox::ExerciseAttempt attempt([&count](bool) { ++count; });
    // Nothing is running yet, so there is nothing to lose. Of the four calls to Win and Lose only
    // the first win after Start returns true, and the count of 1 shows that the callback agrees
    // with the return values.
    EXPECT_FALSE(attempt.Lose());
    attempt.Start();
    EXPECT_TRUE(attempt.Win());
    EXPECT_FALSE(attempt.Win());
    EXPECT_FALSE(attempt.Lose());
    EXPECT_EQ(count, 1);
}

}  // namespace
