#pragma once
// The small question of "В архив": the label the teacher gives a recording
// kept with the lesson ("Мама пришла?"). UI thread only.
#include <QString>
#include <optional>

class QWidget;

namespace wave {

inline constexpr int kKeptLabelMaxLength = 100;
// The key and what the help pages of the recording windows say of it.
inline constexpr const char* kKeepKeyName = "Ctrl+S";
inline constexpr const char* kKeepKeyHelp =
    "сохранить запись нижнего окна с занятием в архив (кнопка «В архив»), с подписью; "
    "кнопка есть, когда для занятия выбран ученик";

// The label typed (blanks around it dropped; empty is a label too), or
// nothing when the teacher cancelled (Esc, "Отмена", closing the dialog).
std::optional<QString> AskKeptLabel(QWidget* parent);

}  // namespace wave
