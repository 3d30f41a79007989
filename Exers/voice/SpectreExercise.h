#pragma once
// What the lesson knows of the Spectre exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kSpectreExercise{
    .type = 23,
    .className = "TSpectreGameForm",
    .title = "Спектр",
    .buttons = 0xD2,
    .keys = 0x1F,
    .helpPage = "spectre.html",
    .route = vox::routes::kSpectrumLoudnessFrequency,
    .creationOrder = 18,
};
