// The help page of the Kolobok exercise.
#include "help/ExerciseHelp.h"
#include "loudness/KolobokExercise.h"

namespace help {

// Builds the Kolobok help page under the catalogue entry's page name. The threshold text has its
// own wording, since the setting moves the steps of four expressions together; the Hippo page
// carries the same sentence, so a change to one concerns the other. The key list is empty.
ORVENA_EXERCISE_HELP(kKolobokExercise) {
    return {kKolobokExercise.helpPage.data(),
            "Колобок",
            "Учит управлять силой голоса: говорить тихо, средне, громко и очень громко.",
            "Упражнение начинается сразу. Колобок меняет выражение лица в зависимости от "
            "громкости голоса.",
            {{kThresholdName,
              "сдвигает все четыре ступени громкости: при большем пороге для каждого выражения "
              "нужен более громкий голос."},
             {kTextFieldName, kTextField}},
            {},
            "Очков нет: попросите ребёнка найти голосом нужное выражение и удержать его.",
            kStatsThresholdList,
            {"Начните с двух ступеней — «тихо» и «громко», потом добавьте средние.",
             "Говорите одно и то же слово с разной силой."}};
}

}  // namespace help
