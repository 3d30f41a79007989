// The help page of the Bells exercise.
#include "help/ExerciseHelp.h"
#include "voice/BellsExercise.h"

namespace help {

ORVENA_EXERCISE_HELP(kBellsExercise) {
    // Values are matched by position, so the empty braces hold a place and must stay. The page
    // name comes from the catalogue entry, which keeps the two equal; data() points into a string
    // literal that lives as long as the program.
    return {kBellsExercise.helpPage.data(),
            "Колокольчики",
            "Учит менять высоту голоса ступенями и различать их.",
            "Диапазон голоса делится на пять ступеней: самый большой колокольчик слева звенит на "
            "самых низких звуках, самый маленький справа — на самых высоких. Ребёнок поёт так, "
            "чтобы зазвенел нужный колокольчик.",
            {{kThresholdName, kThresholdSing},
             {kTextFieldName, kTextField},
             {kVoiceRangeName, kVoiceRange}},
            {},
            kNoSuccessPitch,
            kStatsRanges,
            {kTipRangeFirst,
             "Пойте лесенку вместе: «до-ре-ми» — колокольчики звенят по очереди слева направо."}};
}

}  // namespace help
