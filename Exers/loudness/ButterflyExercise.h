#pragma once
// What the lesson knows of the Butterfly exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kButterflyExercise{
    .type = 15,
    .className = "TButterflyGameForm",
    .title = "Бабочка",
    .buttons = 0xDA,
    .keys = 0,
    .helpPage = "butterfly.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 6,
};
