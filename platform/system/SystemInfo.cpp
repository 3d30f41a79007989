#include "SystemInfo.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "IniFile.h"

namespace platform {

std::string ComputerName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        return {};
    }
    return name;
}

bool IsTablet() {
    // The variable decides either way when set; the setting only without it.
    if (const char* env = std::getenv("ORVENA_TABLET"); env != nullptr && *env != '\0') {
        return std::strcmp(env, "1") == 0;
    }
    return IniFile(".\\orvena.ini").ReadString("system", "tablet", "off") == "on";
}

}  // namespace platform
