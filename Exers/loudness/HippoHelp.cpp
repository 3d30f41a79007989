// The help page of the Hippo exercise.
#include "help/ExerciseHelp.h"
#include "loudness/HippoExercise.h"

namespace help {

// Builds the Hippo help page under the catalogue entry's page name. The threshold text is written
// out here instead of using the shared kThresholdBreath, because the setting shifts four loudness
// steps together, not one limit. No keys are listed, as the exercise starts at once.
ORVENA_EXERCISE_HELP(kHippoExercise) {
    return {kHippoExercise.helpPage.data(),
            "Бегемотик",
            "Учит управлять силой голоса: говорить тихо, средне, громко и очень громко.",
            "Упражнение начинается сразу. Бегемотик меняет выражение мордочки в зависимости от "
            "громкости голоса.",
            {{kThresholdName,
              "сдвигает все четыре ступени громкости: при большем пороге для каждого выражения "
              "нужен более громкий голос."},
             {kTextFieldName, kTextField}},
            {},
            "Очков нет: попросите ребёнка удерживать голос в нужной силе.",
            kStatsThresholdList,
            {"Для тихих детей оставьте порог 10: бегемотик улыбается даже на негромкий голос.",
             kTipShortSteps}};
}

}  // namespace help
