#pragma once
// What the lesson knows of the Wave2 exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kWave2Exercise{
    .type = 22,
    .className = "TWave2GameForm",
    .title = "Звуковой след",
    .buttons = 0xF6,
    .keys = 0x1F,
    .helpPage = "wave2.html",
    .route = vox::routes::kSamplesLoudnessFrequency,
    .creationOrder = 17,
};
