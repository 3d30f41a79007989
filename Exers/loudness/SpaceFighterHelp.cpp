// The help page of the SpaceFighter exercise.
#include "help/ExerciseHelp.h"
#include "loudness/SpaceFighterExercise.h"

namespace help {

ORVENA_EXERCISE_HELP(kSpaceFighterExercise) {
    // The three speeds are those of MoveShip for modes 0, 1 and 2: 5, 7 and 10 pixels per tick.
    // The counters can restart without touching the statistics because ResetAttempt clears only
    // hits and shots. The first tip words the rearm rule of GameTimerTimer, which needs both
    // silence and a shot that has passed.
    return {kSpaceFighterExercise.helpPage.data(),
            "Космический стрелок",
            "Учит вовремя и быстро начинать звук — для произвольной атаки звука.",
            "Справа вверх и вниз летает космический корабль. Каждый новый звук выше порога "
            "выпускает выстрел слева; попав в корабль, выстрел взрывает его.",
            {{kModeName, "скорость корабля: медленно, быстрее, быстро."},
             {kThresholdName, kThresholdBreath},
             {kTextFieldName, kTextField}},
            {},
            "Каждое попадание. На табличке внизу слева видно число выстрелов и попаданий; смена "
            "режима или порога обнуляет табличку, но не статистику.",
            kStatsGood,
            {"Следующий выстрел возможен, когда ребёнок замолчал и прежний выстрел пролетел.",
             "Подскажите момент: «Жди… сейчас!» — потом пусть ребёнок ловит его сам."}};
}

}  // namespace help
