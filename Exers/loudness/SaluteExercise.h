#pragma once
// What the lesson knows of the Salute exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kSaluteExercise{
    .type = 8,
    .className = "TSaluteGameForm",
    .title = "Салют",
    .buttons = 0xD2,
    .keys = 0,
    .helpPage = "salute.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 12,
};
