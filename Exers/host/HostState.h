#pragma once
// Module-wide state of the exercise library, one instance, all false or 0 at
// load. Every value is written on the user-interface thread; the three that
// the polling thread reads are atomic.
#include <atomic>
#include <cstdint>

namespace vox {

// The driver's Open succeeded and no close has followed. Read by VoxThread.
extern std::atomic<bool> unitOpen;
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
extern std::atomic<bool> measuring;

}  // namespace vox
