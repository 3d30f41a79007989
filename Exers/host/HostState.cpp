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
PollingWake& ThePollingWake() {
    static PollingWake wake;
    return wake;
}
}  // namespace detail

void WakePollingThread() {
    detail::PollingWake& wake = detail::ThePollingWake();
    // Taking the lock orders the change before a waiter's test of it.
    { std::lock_guard lock(wake.mutex); }
    wake.changed.notify_all();
}

void PollingFlag::store(bool value) {
    value_.store(value);
    WakePollingThread();
}

}  // namespace vox
