#pragma once
// Runs a check in a child process that sees a folder as a file system of its
// own: a tmpfs of a few kilobytes (a full disk) that the check can make
// read-only. A user namespace lets it run without root.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

class SmallFileSystem {
public:
    // check answers an empty text when all held, else what did not. The
    // answer of the child, or why the file system could not be made.
    static std::string Run(const std::string& folder, size_t kilobytes,
                           const std::function<std::string(SmallFileSystem&)>& check) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return "no pipe";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            SmallFileSystem fs(folder);
            std::string answer = fs.Mount(kilobytes) ? check(fs) : "mount failed";
            if (::write(pipeEnds[1], answer.data(), answer.size()) < 0) answer.clear();
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        std::string answer;
        char buffer[256];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            answer.append(buffer, n);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? answer : "the check ended abnormally";
    }

    bool MakeReadOnly() {
        return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    explicit SmallFileSystem(std::string folder) : folder_(std::move(folder)) {}

    static bool WriteText(const char* path, const std::string& text) {
        const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool written =
            ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        return ::close(fd) == 0 && written;
    }

    bool Mount(size_t kilobytes) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (uid == 0) {
            if (::unshare(CLONE_NEWNS) != 0) return false;
        } else if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
                   !WriteText("/proc/self/setgroups", "deny") ||
                   !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                   !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return false;
        }
        const std::string size = "size=" + std::to_string(kilobytes) + "k";
        return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, size.c_str()) == 0;
    }

    std::string folder_;
};
