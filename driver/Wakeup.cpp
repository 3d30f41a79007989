/*
 * Compares a running count with the last one seen, so a signal sent before the wait still counts.
 */
#include "Wakeup.h"

namespace driver {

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
