#pragma once
// A wake-up between two threads: the waiter sleeps until its condition holds
// instead of looking every few milliseconds.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

class Wakeup {
public:
    // Makes a waiting thread test its condition again.
    void Wake() {
        // Taking the lock orders a change before a waiter's test of it.
        { std::lock_guard lock(mutex_); }
        changed_.notify_all();
    }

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

}  // namespace platform
