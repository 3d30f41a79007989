#pragma once
// What the lesson knows of the Wave exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kWaveExercise{
    .type = 30,
    .className = "TWaveGameForm",
    .title = "Словесное ударение",
    .buttons = 0xF6,
    .keys = 0x1F,
    .helpPage = "wave.html",
    .route = vox::routes::kSamplesLoudness,
    .creationOrder = 16,
};
