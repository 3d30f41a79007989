#pragma once
#include <string>

namespace platform {

std::string ComputerName();

// A tablet: ORVENA_TABLET=1, or "tablet=on" in section "system" of
// ".\orvena.ini"; otherwise false.
bool IsTablet();

}  // namespace platform
