// The help page of the Rostok exercise.
#include "help/ExerciseHelp.h"
#include "loudness/RostokExercise.h"

namespace help {

ORVENA_EXERCISE_HELP(kRostokExercise) {
    // The six steps named in the text are TRostokGameForm::kSteps written out by hand, so a change
    // of that constant needs a change here too. Space is listed as a key because nothing is
    // measured and Timer1 does not run until it is pressed.
    return {kRostokExercise.helpPage.data(),
            "Росток",
            "Тренирует длительный выдох заданной продолжительности.",
            "После Пробела ребёнок тянет звук, и росток растёт в шесть шагов, пока звук не "
            "прерывается.",
            {{kThresholdName, kThresholdBreath},
             {kControlTimeName, kControlTimeTimed},
             {kPauseName, kPauseTimed},
             {kTextFieldName, kTextField}},
            {{"Пробел", kSpaceStartsAttempt}},
            std::string("Росток вырос в цветок. Если выдох прервался дольше паузы, попытка "
                        "неудачная. ") +
                kRunTime,
            kStatsTimed,
            {"Хорошо подходит для тянущихся звуков «с-с-с», «ш-ш-ш», «у-у-у».", kTipShortSteps}};
}

}  // namespace help
