#pragma once
// What the lesson knows of the Intonograph exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kIntonographExercise{
    .type = 31,
    .className = "TIntonographGameForm",
    .title = "Интонограф",
    .buttons = 0xF6,
    .keys = 0x1F,
    .helpPage = "intonograph.html",
    .route = vox::routes::kSamplesLoudnessPitch,
    .creationOrder = 31,
};
