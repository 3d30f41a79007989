#pragma once
// What the lesson knows of the Lighthouse exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kLighthouseExercise{
    .type = 19,
    .className = "TLighthouseGameForm",
    .title = "Маяк",
    .buttons = 0,
    .keys = 1,
    .helpPage = "lighthouse.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 32,
};
