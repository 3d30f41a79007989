#pragma once
// The polling thread: while the unit is open and an exercise measures, it
// drains the driver's measure rings for the current type and hands each
// batch to that exercise's window, pass after pass; otherwise it sleeps
// until unitOpen or measuring changes (polling 20 ms sleeps cost 50 wakeups a
// second in the menu). Created and ended on the UI thread.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "host/MeasureRouter.h"
#include "host/MeasureSource.h"

namespace vox {

class VoxThread {
public:
    // After a pass that found nothing new, for a source that cannot say when
    // values come. Spinning instead took a whole core during every exercise;
    // the pause delays no value by more than this. The driver wakes the
    // thread when it has stored values instead (a thousand fewer wake-ups a
    // second).
    static constexpr int kEmptyPassPauseMs = 1;
    // Its name among the process's threads (CPU per thread).
    static constexpr const char* kThreadName = "VoxThread";

    // Starts at once; reads the driver unless a source is given.
    explicit VoxThread(std::unique_ptr<MeasureSource> source = {});
    // Ends the thread and waits for it.
    ~VoxThread();
    VoxThread(const VoxThread&) = delete;
    VoxThread& operator=(const VoxThread&) = delete;

    // Asks the thread to end after its current pass.
    void Terminate();
    // Waits until it has ended: after this no window hears from it again.
    void WaitFor();
    // After measuring is cleared: waits for a pass under way to end, so that a
    // stopped window may reset what its operations write.
    static void AwaitPass();

private:
    void Execute();
    // One pass over the current window's measures; false when it found nothing.
    bool Pass();
    static std::mutex& PassLock();

    std::unique_ptr<MeasureSource> source_;
    MeasureRouter router_;
    std::atomic<bool> terminated_{false};
    std::thread thread_;
};

}  // namespace vox
