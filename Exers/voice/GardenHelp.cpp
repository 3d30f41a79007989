// The help page of the Garden exercise.
#include "help/ExerciseHelp.h"
#include "voice/GardenExercise.h"

namespace help {

// Builds the help page tied to the Garden entry and reads the page name from that entry, so the
// two agree. The threshold row carries its own text with the range 10 to 60 instead of a shared
// constant, and the empty braces mean that no keys are listed.
ORVENA_EXERCISE_HELP(kGardenExercise) {
    return {kGardenExercise.helpPage.data(),
            "Волшебные цветы",
            "Учит громко и протяжно произносить гласные звуки.",
            "Упражнение начинается сразу. Пока ребёнок громко тянет гласный звук, цветы в саду "
            "раскрываются.",
            {{kThresholdName,
              "насколько громко нужно тянуть гласный: от 10 (тихо) до 60 (очень громко)."},
             {kTextFieldName, kTextField}},
            {},
            "Каждое раскрытие цветов. Шипящие и свистящие звуки цветы не раскрывают.",
            kStatsGood,
            {"Если на очень громкий звук цветы остаются закрытыми, попросите тянуть гласный "
             "спокойнее: лучше всего откликаются «о» и «у».",
             "Чередуйте «а-а-а» и «с-с-с»: ребёнок видит разницу между гласным и шумным звуком."}};
}

}  // namespace help
