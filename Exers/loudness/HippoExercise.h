#pragma once
// What the lesson knows of the Hippo exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kHippoExercise{
    .type = 13,
    .className = "THippoGameForm",
    .title = "Бегемотик",
    .buttons = 0xD2,
    .keys = 0,
    .helpPage = "hippo.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 10,
};
