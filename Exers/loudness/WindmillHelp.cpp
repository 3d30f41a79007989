// The help page of the Windmill exercise.
#include "help/ExerciseHelp.h"
#include "loudness/WindmillExercise.h"

namespace help {

ORVENA_EXERCISE_HELP(kWindmillExercise) {
    // The values are matched by position, so a new string must go exactly where its field stands;
    // the empty braces keep the place of a list this exercise leaves blank. data() passes no
    // length, so helpPage must stay a null-terminated literal.
    return {kWindmillExercise.helpPage.data(),
            "Мельница",
            "Тренирует силу и длительность выдоха — первое упражнение для многих детей.",
            "Упражнение начинается сразу. Пока ребёнок дует на мельницу сильнее порога, её крылья "
            "вращаются.",
            {{kThresholdName, kThresholdBreath},
             {kPauseName, kPauseBreath},
             {kTextFieldName, kTextField}},
            {},
            "Очков нет: крылья крутятся, пока длится выдох.",
            kStatsBreathPauses,
            {"Сначала дуйте вместе с ребёнком, потом пусть он крутит мельницу сам.",
             "Если ребёнок надувает щёки, прижмите их легонько ладонями."}};
}

}  // namespace help
