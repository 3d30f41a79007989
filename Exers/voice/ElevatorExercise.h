#pragma once
// What the lesson knows of the Elevator exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kElevatorExercise{
    .type = 26,
    .className = "TElevatorGameForm",
    .title = "Лифт",
    .buttons = 0x8D2,
    .keys = 0,
    .helpPage = "elevator.html",
    .route = vox::routes::kPitchLoudness,
    .creationOrder = 26,
};
