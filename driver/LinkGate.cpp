#include "LinkGate.h"

#include <chrono>
#include <thread>

namespace driver {

void LinkGate::Take() {
    if (depth_++ > 0) {
        return;
    }
    linkFree_.store(false);
    // A pass reads at most one piece (its wait ends at the first byte) and
    // computes a few batches, so this wait is short.
    while (inPass_.load()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void LinkGate::Give() {
    if (--depth_ == 0) {
        linkFree_.store(true);
    }
}

bool LinkGate::BeginPass(const ScanFlag& scanning) {
    inPass_.store(true);
    if (!linkFree_.load() || !scanning.load()) {
        inPass_.store(false);
        return false;
    }
    return true;
}

}  // namespace driver
