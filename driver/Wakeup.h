#pragma once
// The acquisition thread's wake-ups: new values for the reader.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/system/Wakeup.h"

namespace driver {

using platform::Wakeup;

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
