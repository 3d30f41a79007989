#pragma once
// What the lesson knows of the Repka exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kRepkaExercise{
    .type = 6,
    .className = "TRepkaGameForm",
    .title = "Репка",
    .buttons = 0x1DE,
    .keys = 1,
    .helpPage = "repka.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 4,
};
