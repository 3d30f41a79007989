#pragma once
// The launcher's three switches in ".\orvena.ini", section "setup", and the
// dialogs' scaling with the screen ("dialogscale", no switch on the menu:
// written "off" by hand to keep the dialogs at design size). A switch is on
// only when its value is exactly "on"; a missing key counts as on.
#include <string>
#include <string_view>

#include "platform/system/IniFile.h"

namespace voxmenu {

inline constexpr const char* kKeySplash = "splash";
inline constexpr const char* kKeyVirtKbd = "virtkbd";
inline constexpr const char* kKeyUseStat = "usestat";
inline constexpr const char* kKeyDialogScale = "dialogscale";

bool SwitchValueIsOn(std::string_view value);

class LauncherSettings {
public:
    explicit LauncherSettings(std::string path = ".\\orvena.ini");

    bool IsOn(const char* key) const;
    // Writes "on" or "off"; a failure is shown to the user.
    void Write(const char* key, bool on);

private:
    platform::IniFile file_;
};

}  // namespace voxmenu
