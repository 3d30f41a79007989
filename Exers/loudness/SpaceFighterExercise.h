#pragma once
// What the lesson knows of the SpaceFighter exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kSpaceFighterExercise{
    .type = 9,
    .className = "TSpaceFighterGameForm",
    .title = "Космический стрелок",
    .buttons = 0xD3,
    .keys = 0,
    .helpPage = "space_fighter.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 13,
};
