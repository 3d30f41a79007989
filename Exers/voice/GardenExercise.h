#pragma once
// What the lesson knows of the Garden exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kGardenExercise{
    .type = 10,
    .className = "TGardenGameForm",
    .title = "Волшебные цветы",
    .buttons = 0xD2,
    .keys = 0,
    .helpPage = "garden.html",
    .route = vox::routes::kSpectrumLoudness,
    .creationOrder = 22,
};
