// The help page of the ChristmasTree exercise.
#include "help/ExerciseHelp.h"
#include "loudness/ChristmasTreeExercise.h"

namespace help {

// Builds the ChristmasTree help page under the catalogue entry's page name. Space is listed
// because it starts an attempt here. The success text begins as a std::string so that the shared
// kRunTime can be appended; it spells out thirteen lights, so a change of kLightCount needs a
// change here too.
ORVENA_EXERCISE_HELP(kChristmasTreeExercise) {
    return {kChristmasTreeExercise.helpPage.data(),
            "Ёлочка",
            "Тренирует длительный выдох заданной продолжительности, на выдохе или на тянущемся "
            "звуке.",
            "Нажмите Пробел и попросите ребёнка дуть или тянуть звук: огоньки на ёлочке "
            "загораются один за другим.",
            {{kThresholdName, kThresholdBreath},
             {kControlTimeName, kControlTimeTimed},
             {kPauseName, kPauseTimed},
             {kTextFieldName, kTextField}},
            {{"Пробел", kSpaceStartsAttempt}},
            std::string("Загорелись все тринадцать огоньков, и замигала звезда. ") + kRunTime,
            kStatsTimed,
            {"Тянуть можно гласный звук («у-у-у») или дуть — выберите, что нужно ребёнку.",
             "Если попытки обрываются, поставьте паузу 4–6: короткий вдох не погасит огоньки."}};
}

}  // namespace help
