/*
 * Moves an attempt between idle, running and won, changing the state before each call of count, so
 * a counter that calls back in finds the result already settled.
 */
#include "framework/ExerciseAttempt.h"

#include <utility>

namespace vox {

ExerciseAttempt::ExerciseAttempt(Counter counter) : count(std::move(counter)) {}

void ExerciseAttempt::Start() {
    Lose();
    state = State::kRunning;
}

bool ExerciseAttempt::Win() {
    if (state == State::kWon) return false;
    state = State::kWon;
    count(true);
    return true;
}

bool ExerciseAttempt::Lose() {
    if (state != State::kRunning) return false;
    state = State::kIdle;
    count(false);
    return true;
}

void ExerciseAttempt::Reset() {
    Lose();
    state = State::kIdle;
}

}  // namespace vox
