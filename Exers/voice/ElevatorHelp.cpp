// The help page of the Elevator exercise.
#include "help/ExerciseHelp.h"
#include "voice/ElevatorExercise.h"

namespace help {

// Builds the help text tied to the Elevator catalogue entry: the page name is read from that entry
// so the two agree, the setting rows use shared texts, and the empty braces mean that the page
// lists no keys.
ORVENA_EXERCISE_HELP(kElevatorExercise) {
    return {kElevatorExercise.helpPage.data(),
            "Лифт",
            "Учит попадать голосом на заданную высоту.",
            "Ребёнок тянет гласный звук: чем выше голос, тем выше поднимается лифт; когда ребёнок "
            "замолкает, лифт опускается. Педагог щелчком мыши зажигает окно этажа, до которого "
            "надо доехать; второй щелчок по тому же окну гасит его.",
            {{kThresholdName, kThresholdSing},
             {kTextFieldName, kTextField},
             {kVoiceRangeName, kVoiceRange}},
            {},
            kNoSuccessPitch,
            kStatsRanges,
            {kTipRangeFirst, "Начните с нижних этажей, потом «поезжайте» выше."}};
}

}  // namespace help
