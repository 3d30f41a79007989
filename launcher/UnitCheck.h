#pragma once
// Opening the unit at start and checking its version, with the texts the
// user sees when the unit is missing, of another version or not answering.
#include <optional>
#include <string>

#include "VoxHost.h"

namespace voxmenu {

inline constexpr const char* kCaption = "Орвена-7";
inline constexpr const char* kNoUnit = "На компьютере отсутствует блок обработки сигнала";
// The line under kNoUnit in the same box: what to check.
inline constexpr const char* kNoUnitHint =
    "Проверьте кабель блока, право доступа к нему (один раз запустите из меню «Установка "
    "драйвера блока Орвена-7» или добавьте пользователя в группу dialout) и микрофон. Без "
    "блока работает микрофон компьютера: ORVENA_UNIT=mic или строка mic в файле unit.conf.";
inline constexpr const char* kWrongVersion =
    "На компьютере отсутствует блок обработки сигнала необходимой версии";
inline constexpr const char* kUnitErrorAtStart =
    "Ошибка взаимодействия с блоком обработки сигнала! Попробуйте перезагрузить компоютер";
inline constexpr const char* kUnitErrorBeforeExercise =
    "Ошибка взаимодействия с блоком обработки сигнала!  Попробуйте перезагрузить компоютер";

bool IsAcceptedVersion(int32_t version);

// ProcessorOpen and the version check; the message to show when the unit
// cannot be used (the process then ends), nothing when it can.
std::optional<std::string> OpenAndCheckUnit(VoxHost& host);

// The message of a unit that cannot be used with why, as the transport
// told it (a refused unit.conf or ORVENA_UNIT value), under its first line.
std::string WithUnitReason(const std::string& message, const std::string& reason);

// The version check before an exercise.
std::optional<std::string> CheckUnitBeforeExercise(VoxHost& host);

}  // namespace voxmenu
