#pragma once
// Named objects shared between processes: a mutex (one holder at a time,
// released when the holder dies) and auto-reset events.
#include <string>

namespace platform {

class NamedMutex {
public:
    explicit NamedMutex(const std::string& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // False when another holder, in this or another process, has it; true
    // when this object holds it already.
    bool TryLock();
    void Unlock();

private:
    std::string path_;
    int fd_ = -1;
};

// An event lives while an object of it lives in some process; created anew
// it is not signalled. It holds at most one pending signal.
class NamedEvent {
public:
    // Creates the event if it does not exist yet (not signalled).
    explicit NamedEvent(const std::string& name);
    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    bool IsValid() const;
    void Signal();
    // -1 waits forever. True when signalled; the signal is consumed. False
    // at once for an event that could not be made.
    bool Wait(int timeoutMs);

private:
    std::string semName_;
    void* sem_ = nullptr;
    int usersFd_ = -1;   // shared lock held while this object lives
    int signalFd_ = -1;  // taken around Signal
};

}  // namespace platform
