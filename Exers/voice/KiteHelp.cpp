// The help page of the Kite exercise.
#include "help/ExerciseHelp.h"
#include "voice/KiteExercise.h"

namespace help {

// The page name is read from the catalogue entry, so renaming it there carries over to here. The
// threshold limits 10 and 60 are plain words in the text: if the control's range changes, they
// have to be edited by hand.
ORVENA_EXERCISE_HELP(kKiteExercise) {
    return {
        kKiteExercise.helpPage.data(),
        "Воздушный змей",
        "Учит произносить свистящие и шипящие звуки.",
        "Упражнение начинается сразу. Свистящий или шипящий звук поднимает воздушного змея, "
        "низкий звук оставляет его внизу.",
        {{kThresholdName,
          "насколько громким должен быть звук, чтобы змей поднимался: от 10 (тихо) до 60 "
          "(очень громко)."},
         {kTextFieldName, kTextField}},
        {{"Стрелки вверх и вниз", "передвинуть птичку-цель (так же — мышью)"}},
        "Очков нет: попробуйте долететь до птички.",
        kStatsThresholdList,
        {"Ставьте птичку сначала низко, потом выше.", "Чем чище свист «с-с-с», тем выше змей."}};
}

}  // namespace help
