#pragma once
// What the lesson knows of the Railtrain exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kRailtrainExercise{
    .type = 20,
    .className = "TRailtrainGameForm",
    .title = "Паровоз",
    .buttons = 0xD2,
    .keys = 0,
    .helpPage = "railtrain.html",
    .route = vox::routes::kFrequencyLoudness,
    .creationOrder = 14,
};
