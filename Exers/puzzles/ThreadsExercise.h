#pragma once
// What the lesson knows of the Threads exercise: its catalogue entry.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kThreadsExercise{
    .type = 1,
    .className = "TThreadsGameForm",
    .title = "Цветные ниточки",
    .buttons = 0x1C5,
    .keys = 1,
    .helpPage = "threads.html",
    .route = vox::routes::kNone,
    .creationOrder = 30,
};
