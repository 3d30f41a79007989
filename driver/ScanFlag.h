#pragma once
// The scanning flag, with a wake-up: between scans the acquisition thread
// sleeps until a scan starts or it is asked to end, instead of looking every
// few milliseconds.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace driver {

class ScanFlag {
public:
    bool load() const { return value_.load(); }
    // Every change wakes a waiting thread.
    void store(bool value);
    // Makes a waiting thread test its condition again.
    void Wake();

    // Wait until ready() is true, testing it at every wake-up; a wake-up
    // between a test and the wait is not lost. The second form also gives up
    // after bound.
    template <class Ready>
    void WaitUntil(Ready&& ready) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, ready);
    }
    template <class Ready>
    void WaitUntil(Ready&& ready, std::chrono::milliseconds bound) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, bound, ready);
    }

private:
    std::atomic<bool> value_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
};

}  // namespace driver
