#pragma once
// Module-wide state of the exercise library, one instance, all false or 0 at
// load. Every value is written on the user-interface thread; the three that
// the polling thread reads are atomic.
#include <atomic>
#include <cstdint>

#include "platform/system/Wakeup.h"

namespace vox {

// An atomic flag whose every change wakes the polling thread, so that it can
// sleep while it has nothing to read instead of looking every few
// milliseconds.
class PollingFlag {
public:
    bool load() const { return value_.load(); }
    operator bool() const { return load(); }
    void store(bool value);
    PollingFlag& operator=(bool value) {
        store(value);
        return *this;
    }

private:
    std::atomic<bool> value_{false};
};

// Makes a thread in WaitForPollingChange test its condition again (a flag
// changed, or the thread is asked to end).
void WakePollingThread();
// Waits until ready() is true, testing it at every wake-up; no wake-up
// between a test and the wait is lost.
template <class Ready>
void WaitForPollingChange(Ready&& ready);

// The driver's Open succeeded and no close has followed. Read by VoxThread.
extern PollingFlag unitOpen;
// The sound output opened; playback refuses to start without it.
extern bool soundReady;
// Exercises show on-screen key images (SetSettings).
extern bool onScreenSetting;
// Statistics are collected (SetStatSettings).
extern bool statsEnabled;
// A statistics record was saved since OnClosing last started the report
// program. Set by the exercise windows after they save.
extern bool statsPending;
// Type number of the last ProcessorCreateTest; never reset. Read by VoxThread.
extern std::atomic<int32_t> currentType;
// The running exercise window measures (result of StartScan when it starts,
// cleared when it stops). VoxThread reads the driver only while it is set.
extern PollingFlag measuring;

namespace detail {
platform::Wakeup& ThePollingWakeup();
}  // namespace detail

template <class Ready>
void WaitForPollingChange(Ready&& ready) {
    detail::ThePollingWakeup().WaitUntil(ready);
}

}  // namespace vox
