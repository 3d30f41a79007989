#pragma once
// What the lesson knows of the Cars exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kCarsExercise{
    .type = 18,
    .className = "TCarsGameForm",
    .title = "Машины",
    .buttons = 0xE1,
    .keys = 1,
    .helpPage = "cars.html",
    .route = vox::routes::kNone,
    .creationOrder = 29,
};
