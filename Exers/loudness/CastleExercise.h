#pragma once
// What the lesson knows of the Castle exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kCastleExercise{
    .type = 16,
    .className = "TCastleGameForm",
    .title = "Сказочный замок",
    .buttons = 0xDA,
    .keys = 0,
    .helpPage = "castle.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 7,
};
