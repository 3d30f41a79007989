#pragma once
// Runs one of the history window's actions: whatever it throws is told, so
// that one bad row never ends the program and what the teacher typed stays.
#include <QDir>
#include <QString>
#include <exception>

#include "platform/system/MessageService.h"

namespace report {

inline constexpr const char* kHistoryCaption = "sessreport";

inline void TellHistoryMessage(const QString& text) {
    platform::ShowMessageBox(kHistoryCaption, text.toStdString());
}

inline void TellNotWritten(const QString& path) {
    TellHistoryMessage(QStringLiteral("Не удалось записать файл:\r\n") +
                       QDir::toNativeSeparators(path));
}

template <typename Action>
void Guarded(Action&& action) {
    try {
        action();
    } catch (const std::exception& failure) {
        TellHistoryMessage(QStringLiteral("Действие не выполнено из-за ошибки в данных: ") +
                           QString::fromLocal8Bit(failure.what()).left(200));
    } catch (...) {
        TellHistoryMessage(QStringLiteral("Действие не выполнено из-за ошибки в данных."));
    }
}

}  // namespace report
