#pragma once
// What the lesson knows of the Cake exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kCakeExercise{
    .type = 3,
    .className = "TCakeGameForm",
    .title = "Праздничный пирог",
    .buttons = 0xC2,
    .keys = 1,
    .helpPage = "cake.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 1,
};
