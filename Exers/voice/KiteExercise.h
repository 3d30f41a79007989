#pragma once
// What the lesson knows of the Kite exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kKiteExercise{
    .type = 21,
    .className = "TKiteGameForm",
    .title = "Воздушный змей",
    .buttons = 0xD2,
    .keys = 0,
    .helpPage = "kite.html",
    .route = vox::routes::kLoudnessFrequency,
    .creationOrder = 15,
};
