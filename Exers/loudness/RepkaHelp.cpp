// The help page of the Repka exercise.
#include "help/ExerciseHelp.h"
#include "loudness/RepkaExercise.h"

namespace help {

ORVENA_EXERCISE_HELP(kRepkaExercise) {
    // The page name comes from the catalogue entry, so the two cannot differ. The success text
    // starts as a std::string so that + joins kRunTime to it. Its two outcomes follow the timed
    // form: Succeed wins the attempt, and a drop longer than the pause stops the picture for good.
    return {kRepkaExercise.helpPage.data(),
            "Репка",
            "Тренирует длительный выдох заданной продолжительности.",
            "После Пробела ребёнок тянет звук или дует сильнее порога, и репка шаг за шагом "
            "вытягивается из земли.",
            {{kThresholdName, kThresholdBreath},
             {kControlTimeName, kControlTimeTimed},
             {kPauseName, kPauseTimed},
             {kTextFieldName, kTextField}},
            {{"Пробел", kSpaceStartsAttempt}},
            std::string("Репку вытянули целиком. Если выдох прервался дольше паузы, попытка "
                        "неудачная. ") +
                kRunTime,
            kStatsTimed,
            {"Расскажите сказку: каждый выдох — «тянут-потянут».",
             "Хвалите даже неудачную попытку, если выдох стал длиннее."}};
}

}  // namespace help
