#pragma once
// What the lesson knows of the Submarine exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kSubmarineExercise{
    .type = 25,
    .className = "TSubmarineGameForm",
    .title = "Подводная лодка",
    .buttons = 0x8D2,
    .keys = 1,
    .helpPage = "submarine.html",
    .route = vox::routes::kPitchLoudness,
    .creationOrder = 20,
};
