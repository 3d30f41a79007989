#pragma once
// What the lesson knows of the Matroska exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kMatroskaExercise{
    .type = 0,
    .className = "TMatroskaGameForm",
    .title = "Матрешки",
    .buttons = 0xD1,
    .keys = 1,
    .helpPage = "matrosca.html",
    .route = vox::routes::kNone,
    .creationOrder = 33,
};
