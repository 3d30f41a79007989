/*
 * Defines the host's shared flags and the wakeup that rouses the polling thread.
 */
#include "host/HostState.h"

namespace vox {

PollingFlag unitOpen;
bool soundReady = false;
bool onScreenSetting = false;
bool statsEnabled = false;
bool statsPending = false;
std::atomic<int32_t> currentType{0};
PollingFlag measuring;

namespace detail {
platform::Wakeup& ThePollingWakeup() {
    static platform::Wakeup wakeup;
    return wakeup;
}
}  // namespace detail

void WakePollingThread() { detail::ThePollingWakeup().Wake(); }

void PollingFlag::store(bool value) {
    // Stored before the wake, so the roused thread finds the new value.
    value_.store(value);
    WakePollingThread();
}

}  // namespace vox
