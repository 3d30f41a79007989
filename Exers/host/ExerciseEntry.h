#pragma once
// What the lesson knows of one exercise. Each exercise declares its entry once,
// in its own <Name>Exercise.h beside its window; the window registers it
// (host/ExerciseRegistration.h) and the catalogue, the launcher's menu and the
// help book are read from the registered entries. Plain data, no Qt, so the
// help generator reads the same header.
#include <cstdint>
#include <string_view>

#include "host/MeasureRoute.h"

namespace vox {

struct ExerciseEntry {
    // The launcher's menu line and the number ProcessorCreateTest receives.
    // The entries number 0, 1, ... without a gap; a new exercise takes the
    // next free number.
    int32_t type;
    std::string_view className;  // e.g. "TWindmillGameForm"
    std::string_view title;      // menu title (UTF-8)
    int32_t buttons;             // button word given to RunExercise
    int16_t keys;                // keys word without the on-screen bit
    std::string_view helpPage;
    Route route;        // what the polling thread reads for it (host/MeasureRoute.h)
    int creationOrder;  // position among the lesson windows InitExers creates
};

}  // namespace vox
