#pragma once
// What the lesson knows of the Volcano exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kVolcanoExercise{
    .type = 14,
    .className = "TVolcanoGameForm",
    .title = "Извержение вулкана",
    .buttons = 0xD2,
    .keys = 0,
    .helpPage = "volcano.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 11,
};
