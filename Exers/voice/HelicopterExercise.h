#pragma once
// What the lesson knows of the Helicopter exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kHelicopterExercise{
    .type = 24,
    .className = "THelicopterGameForm",
    .title = "Вертолет",
    .buttons = 0x8D2,
    .keys = 1,
    .helpPage = "helicopter.html",
    .route = vox::routes::kPitchLoudness,
    .creationOrder = 19,
};
