#pragma once
// What the lesson knows of the Kolobok exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kKolobokExercise{
    .type = 12,
    .className = "TKolobokGameForm",
    .title = "Колобок",
    .buttons = 0xD2,
    .keys = 0,
    .helpPage = "kolobok.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 9,
};
