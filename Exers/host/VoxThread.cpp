#include "host/VoxThread.h"

#include <pthread.h>

#include "host/ExerciseWindows.h"
#include "host/HostState.h"

namespace vox {

VoxThread::VoxThread(std::unique_ptr<MeasureSource> source)
    : source_(source ? std::move(source) : std::make_unique<DriverMeasureSource>()),
      thread_([this] { Execute(); }) {}

VoxThread::~VoxThread() {
    Terminate();
    WaitFor();
}

void VoxThread::Terminate() {
    terminated_.store(true);
    WakePollingThread();
}

void VoxThread::WaitFor() {
    if (thread_.joinable()) thread_.join();
}

void VoxThread::Execute() {
    pthread_setname_np(pthread_self(), kThreadName);
    while (!terminated_.load()) {
        if (!unitOpen.load() || !measuring.load()) {
            // Asleep until a flag changes: no wakeups while nothing measures.
            WaitForPollingChange(
                [this] { return terminated_.load() || (unitOpen.load() && measuring.load()); });
            continue;
        }
        // A pass that found data goes round again at once: more may be due.
        if (!Pass()) {
            source_->WaitForValues(kEmptyPassPauseMs,
                                   MeasureRouter::RouteOfType(currentType.load()));
        }
    }
}

bool VoxThread::Pass() {
    const std::lock_guard pass(PassLock());
    // Tested again under the lock: a stop that has awaited the pass sees no later one.
    if (!measuring.load()) return true;
    const int32_t type = currentType.load();
    TGameForm* window = ExerciseWindows::Instance().ExerciseWindow(type);
    return window && router_.Pass(type, *source_, *window);
}

void VoxThread::AwaitPass() { const std::lock_guard pass(PassLock()); }

std::mutex& VoxThread::PassLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace vox
