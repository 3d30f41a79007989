#pragma once
// linkFree and its handshake. A command exchange must not meet a stream read
// on the link (the reply would be taken for stream bytes), so the caller's
// thread takes the link and then waits until the acquisition thread is
// between passes; the thread starts a reading pass only while the link is
// free and the scan runs. Holds nest on the caller's thread: a control
// function that runs several exchanges keeps the link for all of them.
#include <atomic>

#include "ScanFlag.h"

namespace driver {

class LinkGate {
public:
    // Caller's thread.
    void Take();
    void Give();
    bool linkFree() const { return linkFree_.load(); }

    // Acquisition thread: true when a reading pass may run now; it lasts
    // until EndPass. The scanning flag is checked inside the handshake.
    bool BeginPass(const ScanFlag& scanning);
    void EndPass() { inPass_.store(false); }

private:
    // Sequentially consistent on purpose: each side stores its flag, then
    // loads the other's, so at most one of them goes ahead.
    std::atomic<bool> linkFree_{true};
    std::atomic<bool> inPass_{false};
    int depth_ = 0;  // caller's thread only
};

// Takes the link for a scope.
class LinkHold {
public:
    explicit LinkHold(LinkGate& gate) : gate_(gate) { gate_.Take(); }
    ~LinkHold() { gate_.Give(); }
    LinkHold(const LinkHold&) = delete;
    LinkHold& operator=(const LinkHold&) = delete;

private:
    LinkGate& gate_;
};

}  // namespace driver
