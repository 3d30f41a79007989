#pragma once
// A wake-up between the acquisition thread and another: the waiter sleeps
// until its condition holds instead of looking every few milliseconds.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace driver {

class Wakeup {
public:
    // Makes a waiting thread test its condition again.
    void Wake();

    // Wait until ready() is true, testing it at every wake-up; a wake-up
    // between a test and the wait is not lost. The second form also gives up
    // after bound and says whether ready() held.
    template <class Ready>
    void WaitUntil(Ready&& ready) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, ready);
    }
    template <class Ready>
    bool WaitUntil(Ready&& ready, std::chrono::milliseconds bound) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, ready);
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

// New values in the rings: the acquisition thread signals after every pass
// that read from the unit; one reader waits for them.
class ValuesReady {
public:
    void Signal();
    // True when values came since the last call, waiting at most bound.
    bool WaitForNew(std::chrono::milliseconds bound);

private:
    std::atomic<uint32_t> produced_{0};
    uint32_t seen_ = 0;  // the reader's thread only
    Wakeup wakeup_;
};

}  // namespace driver
