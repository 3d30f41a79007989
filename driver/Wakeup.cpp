#include "Wakeup.h"

namespace driver {

void Wakeup::Wake() {
    // Taking the lock orders a change before a waiter's test of it.
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

void ValuesReady::Signal() {
    produced_.fetch_add(1);
    wakeup_.Wake();
}

bool ValuesReady::WaitForNew(std::chrono::milliseconds bound) {
    const bool arrived = wakeup_.WaitUntil([this] { return produced_.load() != seen_; }, bound);
    seen_ = produced_.load();
    return arrived;
}

}  // namespace driver
