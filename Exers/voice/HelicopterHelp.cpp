// The help page of the Helicopter exercise.
#include "help/ExerciseHelp.h"
#include "voice/HelicopterExercise.h"

namespace help {

// Builds the help page tied to the Helicopter entry, with the page name read from that entry so
// the two agree. Beside the shared setting rows it lists the arrow keys and Space, whose
// explanations are shared constants too.
ORVENA_EXERCISE_HELP(kHelicopterExercise) {
    return {
        kHelicopterExercise.helpPage.data(),
        "Вертолёт",
        "Учит управлять высотой голоса: плавно повышать и понижать тон.",
        "Ребёнок тянет гласный звук. Чем выше голос, тем выше взлетает вертолёт: на нижнем "
        "звуке диапазона он стоит на площадке, на верхнем — у самого неба.",
        {{kThresholdName, kThresholdSing},
         {kTextFieldName, kTextField},
         {kVoiceRangeName, kVoiceRange}},
        {{"Стрелки вверх и вниз", kTargetKeys}, {"Пробел", kSpaceLand}},
        kNoSuccessPitch,
        kStatsRanges,
        {kTipRangeFirst, "Поставьте птичку (стрелками или мышью) и попросите долететь до неё."}};
}

}  // namespace help
