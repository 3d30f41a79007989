#pragma once
// The scanning flag, with a wake-up: between scans the acquisition thread
// sleeps until a scan starts or it is asked to end, instead of looking every
// few milliseconds.
#include <atomic>

#include "Wakeup.h"

namespace driver {

class ScanFlag : public Wakeup {
public:
    bool load() const { return value_.load(); }
    // Every change wakes a waiting thread.
    void store(bool value) {
        value_.store(value);
        Wake();
    }

private:
    std::atomic<bool> value_{false};
};

}  // namespace driver
