// The help page of the Salute exercise.
#include "help/ExerciseHelp.h"
#include "loudness/SaluteExercise.h"

namespace help {

ORVENA_EXERCISE_HELP(kSaluteExercise) {
    // The key list is empty because TSaluteGameForm handles no key of its own. The success text
    // words the rule of its GameTimerTimer: burstStep returns to 0 only when the level is below
    // the limit after all eight pictures.
    return {
        kSaluteExercise.helpPage.data(),
        "Салют",
        "Учит начинать звук чётко и коротко — для отработки твёрдой атаки звука и слогов.",
        "Упражнение начинается сразу. Каждый новый громкий звук выше порога запускает в небо "
        "один салют.",
        {{kThresholdName, kThresholdBreath}, {kTextFieldName, kTextField}},
        {},
        "Каждый салют. Чтобы запустить следующий, нужно замолчать после того, как салют "
        "отгорел, и начать снова: долгий звук даёт только один салют.",
        kStatsGood,
        {"Подходят короткие слоги: «па!», «та!», «ка!».", "Считайте салюты вместе с ребёнком."}};
}

}  // namespace help
