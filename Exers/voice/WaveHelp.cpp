// The help page of the Wave exercise.
#include "help/ExerciseHelp.h"
#include "voice/KeptLabelDialog.h"
#include "voice/WaveExercise.h"

namespace help {

// The key rows describe what TWaveGameForm::FormKeyDown and HandleBarKey do, so a key changed
// there needs its row changed here. The page name is read from the catalogue entry, which keeps
// the two equal. Texts given by constants are defined elsewhere, and editing one changes whatever
// else uses it; the literal texts belong to this page alone.
ORVENA_EXERCISE_HELP(kWaveExercise) {
    return {kWaveExercise.helpPage.data(),
            "Словесное ударение",
            "Помогает услышать и увидеть ударный слог в слове.",
            "Нажмите Пробел и произнесите слово: зелёные столбики громкости в нижнем окне покажут, "
            "какой слог звучал сильнее.",
            {{kThresholdName, kThresholdTrace},
             {kControlTimeName, kControlTimeRecord},
             {kTextFieldName, kTextField},
             {kPlayName, "проиграть запись; по окну бежит курсор."}},
            {{"Пробел", "начать запись (нижнее окно очищается)"},
             {"Ctrl+C", kCopyToUpper},
             {"Ctrl+X", "перенести след в верхнее окно и стереть запись"},
             {"Enter", kEnterClearsLower},
             {"Delete", kDeleteClearsUpper},
             {wave::kKeepKeyName, wave::kKeepKeyHelp}},
            kNoSuccessTrace,
            kStatsTrace,
            {"Напишите слово в текстовом поле (F5) и выделите ударную гласную голосом.",
             "Сравните «зáмок» и «замóк»: следы в двух окнах хорошо видны рядом."}};
}

}  // namespace help
