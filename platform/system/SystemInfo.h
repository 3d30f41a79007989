#pragma once
#include <string>

namespace platform {

std::string ComputerName();

// A tablet: ORVENA_TABLET=1, or "tablet=on" in section "system" of
// ".\orvena.ini"; otherwise false. ORVENA_TABLET set to anything else than 1
// means not a tablet, whatever the file says.
bool IsTablet();

}  // namespace platform
