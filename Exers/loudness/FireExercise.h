#pragma once
// What the lesson knows of the Fire exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kFireExercise{
    .type = 4,
    .className = "TFireGameForm",
    .title = "Костер",
    .buttons = 0xCE,
    .keys = 0,
    .helpPage = "fire.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 2,
};
