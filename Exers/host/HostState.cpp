#include "host/HostState.h"

namespace vox {

std::atomic<bool> unitOpen{false};
bool soundReady = false;
bool onScreenSetting = false;
bool statsEnabled = false;
bool statsPending = false;
std::atomic<int32_t> currentType{0};
std::atomic<bool> measuring{false};

}  // namespace vox
