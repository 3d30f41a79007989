// The help page of the Swing exercise.
#include "help/ExerciseHelp.h"
#include "voice/SwingExercise.h"

namespace help {

ORVENA_EXERCISE_HELP(kSwingExercise) {
    // The empty braces stand where other pages list their keys. They must stay, because the fields
    // go by position and the success and statistics texts follow them. The singing advice about
    // pauses rests on DrawPitchPicture changing sides at level 0.
    return {kSwingExercise.helpPage.data(),
            "Качели",
            "Учит плавно менять высоту голоса.",
            "Ребёнок поёт: чем выше голос, тем дальше отклоняются качели. Когда ребёнок замолкает, "
            "качели возвращаются вниз, а на следующем звуке взлетают в другую сторону.",
            {{kThresholdName, kThresholdSing},
             {kTextFieldName, kTextField},
             {kVoiceRangeName, kVoiceRange}},
            {},
            kNoSuccessPitch,
            kStatsRanges,
            {"Пойте короткими звуками с паузами, чтобы раскачать качели.", kTipRangeFirst}};
}

}  // namespace help
