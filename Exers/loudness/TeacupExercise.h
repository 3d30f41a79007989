#pragma once
// What the lesson knows of the Teacup exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kTeacupExercise{
    .type = 2,
    .className = "TTeacupGameForm",
    .title = "Чашка чая",
    .buttons = 0xC2,
    .keys = 0,
    .helpPage = "teacup.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 0,
};
