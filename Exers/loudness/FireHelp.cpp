// The help page of the Fire exercise.
#include "help/ExerciseHelp.h"
#include "loudness/FireExercise.h"

namespace help {

// Builds the Fire help page under the catalogue entry's page name; the key list is empty as the
// exercise starts by itself. The tip on strong blows follows from the form's growth: with a
// control time of 3, steady blowing reaches full size on tick 29, blowing above the upper limit on
// tick 2.
ORVENA_EXERCISE_HELP(kFireExercise) {
    return {kFireExercise.helpPage.data(),
            "Костёр",
            "Тренирует длительный выдох заданной продолжительности.",
            "Упражнение начинается само: ребёнок раздувает угольки. Пока выдох сильнее порога, "
            "костёр разгорается от искорок до большого пламени — ровно за контрольное время.",
            {{kThresholdName, kThresholdBreath},
             {kControlTimeName, kControlTimeTimed},
             {kPauseName, kPauseTimed}},
            {},
            "Костёр разгорелся в полную силу. Если выдох оборвался раньше, костёр гаснет, и это "
            "неудачная попытка. Новая удачная попытка считается, когда костёр погас и снова "
            "разгорелся.",
            kStatsTimed,
            {"Очень сильный выдох разжигает костёр почти сразу. Для тренировки длительного выдоха "
             "просите дуть мягко и ровно.",
             "Начните с 3–4 секунд и прибавляйте по секунде."}};
}

}  // namespace help
