/*
 * Runs the simulator as a child process and ties its life to the object. The constructor spawns it
 * with stdout on a pipe, reads the pty path from the first line, and only then sets ORVENA_UNIT,
 * so tests must construct this before opening the driver. WaitForExit and Stop both reap the child
 * and share pid_, where -1 means there is none left to signal.
 */
#include "SimUnit.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace driver::testing {

namespace {

// The first line the simulator prints, within a few seconds.
std::string ReadFirstLine(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        // Short waits let the deadline be checked again after a timeout or an interrupted poll.
        if (poll(&entry, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        // End of file or an error drops a partial line: only one ended by a newline counts as a
        // path.
        if (read(fd, &c, 1) != 1) {
            break;
        }
        if (c == '\n') {
            return line;
        }
        line += c;
    }
    return {};
}

}  // namespace

SimUnit::SimUnit(const std::vector<std::string>& options) {
    int out[2];
    if (pipe(out) != 0) {
        return;
    }
    std::vector<std::string> args{UNITSIM_PATH};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& arg : args) {
        // These pointers reach into the strings of args, which must stay unchanged until the
        // spawn.
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int spawned = posix_spawn(&pid_, UNITSIM_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end open, a child that died early would never show as end of file.
    close(out[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(out[0]);
        return;
    }
    ptyPath_ = ReadFirstLine(out[0]);
    close(out[0]);
    if (ptyPath_.empty()) {
        Stop();
        return;
    }
    setenv("ORVENA_UNIT", ("sim:" + ptyPath_).c_str(), 1);
}

SimUnit::~SimUnit() {
    Stop();
    unsetenv("ORVENA_UNIT");
}

bool SimUnit::WaitForExit(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
        // WNOHANG returns 0 while the child still runs. Once reaped, its pid may be reused, hence
        // the reset.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pid_ <= 0;
}

void SimUnit::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Blocks until the child has gone, so no zombie remains.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

}  // namespace driver::testing
