// The help page of the City exercise.
#include "help/ExerciseHelp.h"
#include "voice/CityExercise.h"

namespace help {

// Ties the page to the catalogue entry, so the help and the lesson share one page name.
ORVENA_EXERCISE_HELP(kCityExercise) {
    // The pointer stays valid because the page name is a string literal in the entry. The empty
    // list passes no items for its place in the page.
    return {kCityExercise.helpPage.data(),
            "Город",
            "Учит громко и протяжно произносить гласные звуки.",
            "Упражнение начинается сразу. Пока ребёнок громко тянет гласный звук, в городе "
            "зажигаются огни.",
            {{kThresholdName,
              "насколько громко нужно тянуть гласный: от 10 (тихо) до 60 (очень громко)."},
             {kTextFieldName, kTextField}},
            {},
            "Каждый раз, когда огни зажглись. Шипящие и свистящие звуки на город не действуют.",
            kStatsGood,
            {"Если на очень громкий звук огни не загораются, попросите тянуть гласный спокойнее.",
             "Игра «вечер в городе»: погасите огни тишиной, зажгите голосом."}};
}

}  // namespace help
