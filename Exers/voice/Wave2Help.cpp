// The help page of the Wave2 exercise.
#include "help/ExerciseHelp.h"
#include "voice/KeptLabelDialog.h"
#include "voice/Wave2Exercise.h"

namespace help {

ORVENA_EXERCISE_HELP(kWave2Exercise) {
    // Fields go by position. The text repeats behaviour set elsewhere and must change with it: the
    // white line is the pen colour in DrawFrequencyCurve, and F8 is the play key in HandleBarKey.
    // The name and help of the archive key come from shared constants, so this page need not spell
    // them out. Each key is paired with its effect, and the advice at the end relies on Ctrl+C and
    // F8.
    return {kWave2Exercise.helpPage.data(),
            "Звуковой след",
            "Показывает громкость и высоту звуков слова и помогает сравнить попытку с образцом — "
            "для работы над звуками и слогами слова.",
            "Нажмите Пробел и произнесите слово: в нижнем окне рисуется его след — зелёные "
            "столбики громкости и белая линия высоты звука.",
            {{kThresholdName, kThresholdTrace},
             {kControlTimeName, kControlTimeRecord},
             {kTextFieldName, kTextField},
             {kPlayName, "проиграть запись; по окну бежит курсор."}},
            {{"Пробел", "начать запись (прежний след в нижнем окне стирается)"},
             {"Ctrl+C", kCopyToUpper},
             {"Ctrl+X", "перенести след в верхнее окно и стереть запись"},
             {"Enter", kEnterClearsLower},
             {"Delete", kDeleteClearsUpper},
             {wave::kKeepKeyName, wave::kKeepKeyHelp}},
            kNoSuccessTrace,
            kStatsTrace,
            {"Запишите слово сами, перенесите след наверх (Ctrl+C) — это образец для ребёнка.",
             "Проиграйте (F8) запись ребёнка: пусть он услышит себя."}};
}

}  // namespace help
