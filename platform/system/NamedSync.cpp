#include "NamedSync.h"

#include <fcntl.h>
#include <semaphore.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

// Names become one file-name component; other users get names of their own.
std::string EncodeName(const std::string& name) {
    std::string out = "orvena-" + std::to_string(getuid()) + "-";
    for (unsigned char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string RuntimeFolder() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (dir != nullptr && *dir != '\0' && stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) {
        return dir;
    }
    return "/tmp";
}

std::string LockFilePath(const std::string& name, const char* suffix) {
    return RuntimeFolder() + "/" + EncodeName(name) + suffix;
}

int OpenLockFile(const std::string& path) {
    return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

void CloseFd(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

int Flock(int fd, int operation) {
    int rc;
    do {
        rc = flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

sem_t* AsSem(void* p) { return static_cast<sem_t*>(p); }

timespec DeadlineAfter(int timeoutMs) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    ts.tv_sec += timeoutMs / 1000;
    ts.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    if (ts.tv_nsec >= 1000000000L) {
        ts.tv_sec += 1;
        ts.tv_nsec -= 1000000000L;
    }
    return ts;
}

}  // namespace

NamedMutex::NamedMutex(const std::string& name) : path_(LockFilePath(name, ".lock")) {}

NamedMutex::~NamedMutex() { Unlock(); }

bool NamedMutex::TryLock() {
    if (fd_ >= 0) {
        return true;
    }
    fd_ = OpenLockFile(path_);
    if (fd_ < 0) {
        return false;
    }
    // The lock belongs to this open file, so the kernel drops it when the
    // holder dies, however it dies.
    if (Flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        CloseFd(fd_);
        return false;
    }
    return true;
}

void NamedMutex::Unlock() {
    if (fd_ >= 0) {
        Flock(fd_, LOCK_UN);
        CloseFd(fd_);
    }
}

// A semaphore outlives its processes; an event lives while someone has it.
// Every user holds a shared lock on the event's file and opens the semaphore
// only under it: the first user clears what a crashed generation left
// pending, the last one removes the semaphore.
NamedEvent::NamedEvent(const std::string& name) : semName_("/" + EncodeName(name)) {
    usersFd_ = OpenLockFile(LockFilePath(name, ".event"));
    signalFd_ = OpenLockFile(LockFilePath(name, ".signal"));
    if (usersFd_ < 0 || signalFd_ < 0) {
        CloseFd(usersFd_);
        CloseFd(signalFd_);
        return;
    }
    const bool first = Flock(usersFd_, LOCK_EX | LOCK_NB) == 0;
    if (!first) {
        Flock(usersFd_, LOCK_SH);
    }
    sem_t* sem = sem_open(semName_.c_str(), O_CREAT, 0600, 0);
    if (sem != SEM_FAILED) {
        sem_ = sem;
        while (first && sem_trywait(sem) == 0) {
        }
    }
    if (first) {
        Flock(usersFd_, LOCK_SH);
    }
}

NamedEvent::~NamedEvent() {
    if (sem_ != nullptr) {
        sem_close(AsSem(sem_));
    }
    if (usersFd_ >= 0 && Flock(usersFd_, LOCK_EX | LOCK_NB) == 0) {
        sem_unlink(semName_.c_str());
    }
    CloseFd(usersFd_);
    CloseFd(signalFd_);
}

bool NamedEvent::IsValid() const { return sem_ != nullptr; }

void NamedEvent::Signal() {
    if (sem_ == nullptr) {
        return;
    }
    // Serialised so that two signallers still leave only one pending signal.
    Flock(signalFd_, LOCK_EX);
    int value = 0;
    if (sem_getvalue(AsSem(sem_), &value) == 0 && value <= 0) {
        sem_post(AsSem(sem_));
    }
    Flock(signalFd_, LOCK_UN);
}

bool NamedEvent::Wait(int timeoutMs) {
    if (sem_ == nullptr) {
        return false;
    }
    sem_t* sem = AsSem(sem_);
    if (timeoutMs < 0) {
        while (sem_wait(sem) != 0) {
            if (errno != EINTR) {
                return false;
            }
        }
        return true;
    }
    const timespec deadline = DeadlineAfter(timeoutMs);
    while (sem_clockwait(sem, CLOCK_MONOTONIC, &deadline) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
