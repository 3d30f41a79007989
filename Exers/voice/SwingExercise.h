#pragma once
// What the lesson knows of the Swing exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kSwingExercise{
    .type = 28,
    .className = "TSwingGameForm",
    .title = "Качели",
    .buttons = 0x8D2,
    .keys = 0,
    .helpPage = "swing.html",
    .route = vox::routes::kPitchLoudness,
    .creationOrder = 27,
};
