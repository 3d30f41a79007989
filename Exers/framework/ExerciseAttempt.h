#pragma once
// One attempt of an exercise: idle, running or won. A running attempt that
// ends without a win is a lost one. Every result is told once to the
// counter, which puts it into the statistics (TGameForm owns the attempt and
// counts by its statistics kind). UI thread only.
#include <functional>

namespace vox {

class ExerciseAttempt {
public:
    enum class State { kIdle, kRunning, kWon };
    // Told once per result: true for a win, false for a loss.
    using Counter = std::function<void(bool won)>;

    explicit ExerciseAttempt(Counter counter);

    // A new attempt runs; one still running is lost first.
    void Start();
    // The attempt is won and counted, also one that was never started;
    // false, and nothing counted, when it is won already.
    bool Win();
    // A running attempt is lost and counted, then idle; false when none ran.
    bool Lose();
    // Whatever runs ends: a running attempt is lost, a won one is over.
    void Reset();

    State Current() const { return state; }
    bool Running() const { return state == State::kRunning; }
    bool Won() const { return state == State::kWon; }

private:
    Counter count;
    State state = State::kIdle;
};

}  // namespace vox
