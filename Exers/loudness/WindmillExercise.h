#pragma once
// What the lesson knows of the Windmill exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kWindmillExercise{
    .type = 17,
    .className = "TWindmillGameForm",
    .title = "Мельница",
    .buttons = 0xDA,
    .keys = 0,
    .helpPage = "windmill.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 8,
};
