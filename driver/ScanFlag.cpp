#include "ScanFlag.h"

namespace driver {

void ScanFlag::store(bool value) {
    value_.store(value);
    Wake();
}

void ScanFlag::Wake() {
    // Taking the lock orders a change before a waiter's test of it.
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

}  // namespace driver
