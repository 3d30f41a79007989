#pragma once
// What several exercise pages of the help book say alike: the names of the
// common controls, their texts, the statistics lines and the tips.
namespace help {

// Controls that mean the same in several exercises.
inline constexpr const char* kThresholdName = "Порог чувствительности (F2)";
inline constexpr const char* kPauseName = "Пауза (F4)";
inline constexpr const char* kControlTimeName = "Контрольное время (F3)";
inline constexpr const char* kTextFieldName = "Текстовое поле (F5)";
inline constexpr const char* kModeName = "Режим работы (F6)";
inline constexpr const char* kTaskName = "Задание (F6)";
inline constexpr const char* kVoiceRangeName = "Диапазон голоса (F12)";
inline constexpr const char* kPlayName = "Прослушивание образца (F8)";

inline constexpr const char* kThresholdBreath =
    "от 10 до 60: чем больше число, тем сильнее нужно дуть или громче звучать, чтобы картинка "
    "ожила. При 10 хватает тихого выдоха, при 60 нужен очень громкий звук. Начинайте с 10 и "
    "повышайте, когда ребёнок легко справляется.";
inline constexpr const char* kThresholdSing =
    "насколько громко надо петь, чтобы картинка слушалась голоса: при 10 хватает тихого звука, "
    "при 60 нужен очень громкий. Тише порога картинка голос не слушает.";
inline constexpr const char* kThresholdTrace =
    "задаёт нижнюю линию столбиков громкости: при 10 видны и тихие звуки, при большем пороге "
    "остаются только громкие слоги, и ударный слог выделяется сильнее.";
inline constexpr const char* kTextField =
    "строка внизу картинки для слова, слога или подсказки ребёнку. Наберите текст; Esc "
    "возвращает к упражнению, F5 прячет строку. С переключателем «Показывать клавиатуру» "
    "открывается экранная клавиатура.";
inline constexpr const char* kVoiceRange =
    "нижний и верхний звук голоса ребёнка (без настройки — от 220 до 600 Гц). Нижний звук "
    "соответствует низу картинки, верхний — её верху. Как настроить — на странице "
    "<a href=\"page_35.html\">«Диапазон голоса»</a>.";
inline constexpr const char* kPauseBreath =
    "от 0 до 20: какой короткий перерыв в выдохе не останавливает картинку, в десятых долях "
    "секунды (10 — около секунды). При 0 картинка замирает сразу, как только звук стих.";
inline constexpr const char* kPauseTimed =
    "от 0 до 20: какой короткий перерыв в выдохе допустим, в десятых долях секунды (10 — около "
    "секунды). Перерыв дольше обрывает попытку, и она считается неудачной.";
inline constexpr const char* kControlTimeTimed =
    "от 1 до 60 секунд: сколько нужно дуть или тянуть звук. Картинка проходит все свои шаги "
    "ровно за это время, пока выдох не прерывается.";
inline constexpr const char* kControlTimeRecord =
    "5 или 10 секунд: длина записи. Смена времени очищает оба окна. Во время записи время не "
    "меняется.";
inline constexpr const char* kRunTime =
    "Табличка вверху справа показывает, сколько секунд длится выдох.";

inline constexpr const char* kSpaceStartsAttempt = "начать попытку (и начать заново)";
inline constexpr const char* kTargetKeys = "передвинуть цель вверх или вниз (так же — мышью)";
inline constexpr const char* kSpaceLand = "вернуть картинку вниз, на место старта";
inline constexpr const char* kEnterClearsLower = "очистить нижнее окно";
inline constexpr const char* kDeleteClearsUpper = "очистить верхнее окно";
inline constexpr const char* kCopyToUpper = "перенести след нижнего окна в верхнее, для сравнения";

inline constexpr const char* kStatsBreathPauses =
    "Для каждого порога, при котором ребёнок дул сильнее порога, — его число и паузы, с "
    "которыми он работал. Пример: «Порог: 10», «Паузы: 0, 4».";
inline constexpr const char* kStatsThresholdList =
    "Пороги, при которых голос управлял картинкой. Пример: «Пороги чувствительности: 10, 30».";
inline constexpr const char* kStatsGood =
    "Для каждого порога — число удачных попыток. Пример: «Порог: 10», «Удачных попыток: 7».";
inline constexpr const char* kStatsTimed =
    "Для каждого порога и каждого контрольного времени — паузы, удачные и неудачные попытки. "
    "Пример: «Порог: 10», «Заданный макс. выдох (сек.): 6», «Паузы: 0», «Удачных попыток: 3», "
    "«Неудачных попыток: 1».";
inline constexpr const char* kStatsRanges =
    "Для каждого диапазона голоса — пороги, при которых ребёнок пел. Пример: «Диапазон голоса: "
    "220 - 600», «Пороги: 10, 20». Новый диапазон (F12) начинает новую запись.";
inline constexpr const char* kStatsTrace =
    "Для каждого порога — контрольные времена записей. Пример: «Порог: 10», «Контрольное время: "
    "5, 10».";
inline constexpr const char* kStatsPuzzle =
    "Задания, над которыми работал ребёнок, и сколько из них собрано. Пример: «Упражнения: "
    "Самолёт, Трактор», «Количество завершенных заданий: 2».";

inline constexpr const char* kNoSuccessPitch =
    "Очков здесь нет: картинка сама показывает ребёнку, как звучит его голос.";
inline constexpr const char* kNoSuccessTrace =
    "Очков здесь нет: педагог сравнивает след попытки с образцом.";

inline constexpr const char* kTipShortSteps =
    "Сначала покажите сами, как работает картинка, потом дайте попробовать ребёнку.";
inline constexpr const char* kTipRangeFirst =
    "Перед первым занятием настройте диапазон голоса ребёнка (F12): иначе низкий детский голос "
    "может не поднимать картинку.";

}  // namespace help
