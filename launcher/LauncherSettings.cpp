/*
 * Stores switches as ini text and reads them back, passing "on" as the default so that a key never
 * written reads as on; a failed write is reported here, not to the caller.
 */
#include "LauncherSettings.h"

#include "platform/system/MessageService.h"

namespace voxmenu {
namespace {
constexpr const char* kSection = "setup";
}

bool SwitchValueIsOn(std::string_view value) { return value == "on"; }

LauncherSettings::LauncherSettings(std::string path) : file_(std::move(path)) {}

bool LauncherSettings::IsOn(const char* key) const {
    return SwitchValueIsOn(file_.ReadString(kSection, key, "on"));
}

void LauncherSettings::Write(const char* key, bool on) {
    if (!file_.WriteString(kSection, key, on ? "on" : "off"))
        platform::ShowMessage("Не удалось сохранить настройки в файле orvena.ini");
}

}  // namespace voxmenu
