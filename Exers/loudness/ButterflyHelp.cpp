// The help page of the Butterfly exercise.
#include "help/ExerciseHelp.h"
#include "loudness/ButterflyExercise.h"

namespace help {

// Gives the help texts in positional order, so each must keep its place. The page name comes from
// the catalogue entry, but the title is written out again and must be changed together with it.
// The texts describe what TButterflyGameForm does in MovePicture and HoldRanOut; a change there
// needs one here.
ORVENA_EXERCISE_HELP(kButterflyExercise) {
    return {kButterflyExercise.helpPage.data(),
            "Бабочка",
            "Тренирует силу и длительность выдоха.",
            "Упражнение начинается сразу. Пока ребёнок дует или тянет звук сильнее порога, бабочка "
            "машет крыльями и поднимается вверх; когда выдох кончается, она возвращается на "
            "цветок.",
            {{kThresholdName, kThresholdBreath},
             {kPauseName,
              "от 0 до 20: какой короткий перерыв в выдохе не опускает бабочку, в двадцатых долях "
              "секунды (10 — около полусекунды)."},
             {kTextFieldName, kTextField}},
            {},
            "Очков нет: чем дольше выдох, тем выше бабочка.",
            kStatsBreathPauses,
            {"Пусть ребёнок дует на бабочку, как на настоящую: мягко и долго.",
             "Задайте цель словами: «долети до облака» — и хвалите, когда бабочка долетела."}};
}

}  // namespace help
