#pragma once
// What the lesson knows of the template exercise: its catalogue entry. A new
// exercise takes the next free type number and the next creation place; the
// template takes them in its own test, after the lesson's 32 exercises and 35
// windows.
#include "host/ExerciseEntry.h"

inline constexpr vox::ExerciseEntry kTemplateExercise{
    .type = 32,
    .className = "TTemplateGameForm",
    .title = "Шаблон",
    .buttons = 0xC2,
    .keys = 1,
    .helpPage = "template.html",
    .route = vox::routes::kLoudness,
    .creationOrder = 35,
};
