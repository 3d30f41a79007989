// The help page of the Castle exercise.
#include "help/ExerciseHelp.h"
#include "loudness/CastleExercise.h"

namespace help {

// Supplies the Castle help page, taking the page name from the catalogue entry so that the two
// stay in step. The empty braces are the key list: the exercise starts by itself and its entry has
// keys 0.
ORVENA_EXERCISE_HELP(kCastleExercise) {
    return {kCastleExercise.helpPage.data(),
            "Сказочный замок",
            "Тренирует силу и длительность выдоха.",
            "Упражнение начинается сразу. Пока выдох или звук сильнее порога, сказочный замок "
            "загорается огнями и искрится; когда выдох кончается, замок гаснет.",
            {{kThresholdName, kThresholdBreath},
             {kPauseName, kPauseBreath},
             {kTextFieldName, kTextField}},
            {},
            "Очков нет: замок светится, пока длится выдох.",
            kStatsBreathPauses,
            {"Попросите «зажечь замок» и держать огни как можно дольше.", kTipShortSteps}};
}

}  // namespace help
