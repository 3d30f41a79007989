#pragma once
// What the lesson knows of the Boat exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kBoatExercise{
    .type = 29,
    .className = "TBoatGameForm",
    .title = "Лодка на реке",
    .buttons = 0,
    .keys = 1,
    .helpPage = "boat.html",
    .route = vox::routes::kPitchLoudness,
    .creationOrder = 23,
};
