// The help page of the Submarine exercise.
#include "help/ExerciseHelp.h"
#include "voice/SubmarineExercise.h"

namespace help {

ORVENA_EXERCISE_HELP(kSubmarineExercise) {
    // The fields are filled by position, so a text left out would shift the ones after it. The
    // page name is taken from the catalogue entry, whose static storage keeps the pointer from
    // data() valid after the return.
    return {
        kSubmarineExercise.helpPage.data(),
        "Подводная лодка",
        "Учит управлять высотой голоса и удерживать тон.",
        "Ребёнок тянет гласный звук: высота голоса поднимает подводную лодку от дна к "
        "поверхности. Лодка движется плавно, по среднему из последних звуков.",
        {{kThresholdName, kThresholdSing},
         {kTextFieldName, kTextField},
         {kVoiceRangeName, kVoiceRange}},
        {{"Стрелки вверх и вниз", kTargetKeys}, {"Пробел", kSpaceLand}},
        kNoSuccessPitch,
        kStatsRanges,
        {kTipRangeFirst,
         "Поставьте осьминога (стрелками или мышью) и попросите доплыть до него и задержаться."}};
}

}  // namespace help
