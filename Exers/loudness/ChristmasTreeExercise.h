#pragma once
// What the lesson knows of the ChristmasTree exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kChristmasTreeExercise{
    .type = 5,
    .className = "TChristmasTreeGameForm",
    .title = "Елочка",
    .buttons = 0x1DE,
    .keys = 1,
    .helpPage = "christmas_tree.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 3,
};
