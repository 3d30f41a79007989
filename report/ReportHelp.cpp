/*
 * Answers a plain F1 press with the help page, or with a message when the page cannot be shown.
 */
#include "ReportHelp.h"

#include <QKeyEvent>

#include "platform/system/MessageService.h"
#include "platform/system/Process.h"

namespace report {
namespace {

constexpr const char* kHelpFile = "Orvena-7 v1.4.chm";
constexpr const char* kHelpMissing = "Справка не найдена: нет папки help рядом с программой";

}  // namespace

bool ShowHelpOnF1(const QKeyEvent& event) {
    // F1 with a modifier such as Shift is left to the caller.
    if (event.key() != Qt::Key_F1 || event.modifiers() != Qt::NoModifier) return false;
    if (!platform::ShowHelp(kHelpFile, kReportHelpPage)) platform::ShowMessage(kHelpMissing);
    return true;
}

}  // namespace report
