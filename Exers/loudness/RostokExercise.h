#pragma once
// What the lesson knows of the Rostok exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kRostokExercise{
    .type = 7,
    .className = "TRostokGameForm",
    .title = "Росток",
    .buttons = 0x1DE,
    .keys = 1,
    .helpPage = "rostok.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 5,
};
