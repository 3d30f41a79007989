#pragma once
// What the lesson knows of the Bells exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kBellsExercise{
    .type = 27,
    .className = "TBellsGameForm",
    .title = "Колокольчики",
    .buttons = 0x8D2,
    .keys = 0,
    .helpPage = "bells.html",
    .route = vox::routes::kPitchLoudness,
    .creationOrder = 21,
};
