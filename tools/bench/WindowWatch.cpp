// window-watch: starts a program on the X display and reports, in ms after
// the exec, when its first top-level window was mapped and when the screen
// showed its final picture (the last change before the screen stayed the
// same for the settle time).
//   window-watch [--settle-ms N] [--timeout-ms N] -- program [args...]
// Prints "mapped_ms drawn_ms mapped_epoch_s" on one line; the epoch time lets
// a trace of the same run be cut at the map.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultSettleMs = 1500;
constexpr int kDefaultTimeoutMs = 20000;

double NowMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Options {
    int settleMs = kDefaultSettleMs;
    int timeoutMs = kDefaultTimeoutMs;
    char** program = nullptr;
};

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0 && i + 1 < argc) {
            options->program = argv + i + 1;
            return true;
        }
        if (i + 1 >= argc) return false;
        if (std::strcmp(argv[i], "--settle-ms") == 0) {
            options->settleMs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--timeout-ms") == 0) {
            options->timeoutMs = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return false;
}

pid_t Start(char** program) {
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(127);
    }
    return pid;
}

// Waits for the first MapNotify of a child of the root; false on timeout.
bool WaitForMap(Display* display, double deadline) {
    const int fd = ConnectionNumber(display);
    while (NowMs(CLOCK_MONOTONIC) < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) return true;
        }
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 5);
    }
    return false;
}

// The whole screen grabbed through shared memory, one grab after another.
class ScreenGrabber {
public:
    explicit ScreenGrabber(Display* display) : display_(display) {
        const int screen = DefaultScreen(display);
        image_ = XShmCreateImage(display, DefaultVisual(display, screen),
                                 DefaultDepth(display, screen), ZPixmap, nullptr, &shm_,
                                 DisplayWidth(display, screen), DisplayHeight(display, screen));
        shm_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * image_->height, IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(display, &shm_);
        shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed when both sides detach
    }
    ~ScreenGrabber() {
        XShmDetach(display_, &shm_);
        shmdt(shm_.shmaddr);
        image_->data = nullptr;
        XDestroyImage(image_);
    }
    ScreenGrabber(const ScreenGrabber&) = delete;
    ScreenGrabber& operator=(const ScreenGrabber&) = delete;

    // True when the picture differs from the previous grab.
    bool GrabChanged() {
        XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes);
        const size_t size = static_cast<size_t>(image_->bytes_per_line) * image_->height;
        const bool changed =
            previous_.size() != size || std::memcmp(previous_.data(), image_->data, size) != 0;
        if (changed) previous_.assign(image_->data, image_->data + size);
        return changed;
    }

private:
    Display* display_;
    XShmSegmentInfo shm_{};
    XImage* image_ = nullptr;
    std::vector<char> previous_;
};

// The time of the last change before the screen held still for settleMs.
double WaitForStillPicture(Display* display, double start, const Options& options) {
    ScreenGrabber grabber(display);
    double lastChange = NowMs(CLOCK_MONOTONIC);
    const double deadline = start + options.timeoutMs;
    for (;;) {
        const double now = NowMs(CLOCK_MONOTONIC);
        if (grabber.GrabChanged()) lastChange = NowMs(CLOCK_MONOTONIC);
        if (now - lastChange >= options.settleMs || now > deadline) return lastChange;
    }
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: window-watch [--settle-ms N] [--timeout-ms N] -- program...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "window-watch: no X display with shared memory\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs(CLOCK_MONOTONIC);
    const pid_t pid = Start(options.program);
    const bool mapped = WaitForMap(display, start + options.timeoutMs);
    const double mappedAt = NowMs(CLOCK_MONOTONIC);
    const double mappedEpoch = NowMs(CLOCK_REALTIME) / 1e3;
    const double drawnAt = mapped ? WaitForStillPicture(display, start, options) : mappedAt;
    Stop(pid);
    XCloseDisplay(display);
    if (!mapped) {
        std::fprintf(stderr, "window-watch: no window was mapped\n");
        return 1;
    }
    std::printf("%.1f %.1f %.6f\n", mappedAt - start, drawnAt - start, mappedEpoch);
    return 0;
}
