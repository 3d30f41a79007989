#pragma once
// What the lesson knows of the City exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kCityExercise{
    .type = 11,
    .className = "TCityGameForm",
    .title = "Город",
    .buttons = 0xD2,
    .keys = 0,
    .helpPage = "city.html",
    .route = vox::routes::kSpectrumLoudness,
    .creationOrder = 28,
};
