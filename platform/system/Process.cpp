/*
 * Finds programs and spawns them, keeps track of detached ones by pid, and hands documents and
 * help pages to a callback or to xdg-open. A program name passes through FindExecutable and
 * ArgumentVector to Spawn, while SpawnAttributes sets up the child. Detached children move from
 * runningChildren to endedChildren in ReapLocked, under childrenMutex. RunProgramForOutput stays
 * outside this bookkeeping and waits for its own child. ShowHelp can fall back on OpenDocument,
 * and that on StartProgram.
 */
#include "Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "Paths.h"
#include "TextCase.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::string_view kHelpSuffix = ".chm";
constexpr std::string_view kExeSuffix = ".exe";
constexpr auto kWaitPollInterval = std::chrono::milliseconds(5);

// Started programs are not waited for by their callers; they are reaped
// whenever another program starts, so they do not linger as zombies.
std::mutex childrenMutex;
// Pids from StartProgram whose end has not been seen yet; a pid is never here and in endedChildren
// at once.
std::set<int> runningChildren;
// Ended children with their wait status (-1 when it could not be read).
std::map<int, int> endedChildren;

std::mutex openerMutex;
DocumentOpener documentOpener;
HelpPresenter helpPresenter;

// Under childrenMutex. True when the child has ended (now or earlier).
bool ReapLocked(int pid) {
    if (endedChildren.count(pid) != 0) {
        return true;
    }
    int status = 0;
    const int rc = waitpid(pid, &status, WNOHANG);
    // ECHILD for a pid still listed as running means its status can no longer be fetched; the end
    // is recorded as -1, so EndedWithStatus answers nullopt.
    if (rc == pid || (rc < 0 && errno == ECHILD && runningChildren.count(pid) != 0)) {
        runningChildren.erase(pid);
        endedChildren[pid] = rc == pid ? status : -1;
        return true;
    }
    // Signal 0 only tests for existence. EPERM means the process is there, so it counts as still
    // running.
    if (rc < 0 && errno == ECHILD) {
        // Not ours: ended when it no longer exists.
        return kill(pid, 0) != 0 && errno == ESRCH;
    }
    return false;
}

void ReapEndedChildren() {
    std::lock_guard lock(childrenMutex);
    for (auto it = runningChildren.begin(); it != runningChildren.end();) {
        // The iterator moves on first, because ReapLocked may erase this element. Waiting pid by
        // pid, not for any child, leaves the child of RunProgramForOutput to its own waitpid.
        const int pid = *it++;
        ReapLocked(pid);
    }
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Owns the attributes and file actions of one spawn; a copy would destroy them twice. Actions run
// in the order added, so the folder changes before the redirections.
class SpawnAttributes {
public:
    explicit SpawnAttributes(const std::string& workingDir) {
        posix_spawnattr_init(&attr_);
        posix_spawn_file_actions_init(&actions_);
        // Its own session: the program outlives a terminal's Ctrl+C to us,
        // and starts with the signals a fresh program expects.
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attr_, &none);
        posix_spawnattr_setsigdefault(&attr_, &all);
        // The two signal sets take effect only with their flags. Without them, signals blocked or
        // ignored here would stay so in the new program.
        posix_spawnattr_setflags(
            &attr_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        if (!workingDir.empty()) {
            posix_spawn_file_actions_addchdir_np(&actions_, workingDir.c_str());
        }
    }
    ~SpawnAttributes() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    // The child's standard output goes to fd; its input and error to /dev/null.
    void RedirectOutput(int fd) {
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions_, fd, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }

    const posix_spawnattr_t* Attr() const { return &attr_; }
    const posix_spawn_file_actions_t* Actions() const { return &actions_; }

private:
    posix_spawnattr_t attr_;
    posix_spawn_file_actions_t actions_;
};

// What to execute: an existing file, or a bare name looked up on PATH.
struct Executable {
    std::string path;
    bool searchPath = false;
};

bool FindExecutable(const std::string& program, Executable& out) {
    const std::string resolved = ResolvePath(program);
    if (IsRegularFile(resolved)) {
        // Absolute, because the child changes to its working folder before exec, where a relative
        // path would point elsewhere.
        out = Executable{AbsolutePath(program), false};
        return true;
    }
    if (program.find_first_of("\\/") != std::string::npos || program.empty()) {
        return false;
    }
    std::string name = program;
    if (EndsWithIgnoringCase(name, kExeSuffix)) {
        name.resize(name.size() - kExeSuffix.size());
    }
    out = Executable{name, true};
    return true;
}

// The folder part of a Windows-style path, with its separator ("" for none).
std::string FolderOf(const std::string& windowsPath) {
    const size_t slash = windowsPath.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : windowsPath.substr(0, slash + 1);
}

// The argument vector of exec: the program, then args, then a null.
std::vector<char*> ArgumentVector(const Executable& exe, const std::vector<std::string>& args) {
    // The pointers borrow from exe and args, so both must stay alive and unchanged until Spawn
    // returns.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.path.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

// posix_spawn reports a failed exec (missing, not executable) as an error.
int Spawn(const Executable& exe, const SpawnAttributes& spawn, std::vector<char*>& argv,
          pid_t& pid) {
    return exe.searchPath ? posix_spawnp(&pid, exe.path.c_str(), spawn.Actions(), spawn.Attr(),
                                         argv.data(), environ)
                          : posix_spawn(&pid, exe.path.c_str(), spawn.Actions(), spawn.Attr(),
                                        argv.data(), environ);
}

// Reads until end of file. An interrupted read is retried; another error ends the loop and keeps
// what was read so far.
void ReadAll(int fd, std::string& output) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return;
        }
    }
}

// Turns "::/windmill.html#top" into "windmill.html". A page of separators only becomes empty,
// since erase then gets npos as its count and removes everything.
std::string HelpPageOf(std::string page) {
    page.erase(0, page.find_first_not_of(":/\\"));
    const size_t hash = page.find('#');
    if (hash != std::string::npos) {
        page.resize(hash);
    }
    return page;
}

}  // namespace

bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                  StartedProcess* out, const std::string& workingDir) {
    ReapEndedChildren();
    Executable exe;
    if (!FindExecutable(program, exe)) {
        return false;
    }
    std::vector<char*> argv = ArgumentVector(exe, args);
    const std::string dir = workingDir.empty() ? std::string() : ResolvePath(workingDir);
    const SpawnAttributes spawn(dir);
    pid_t pid = -1;
    std::lock_guard lock(childrenMutex);
    if (Spawn(exe, spawn, argv, pid) != 0) {
        return false;
    }
    runningChildren.insert(pid);
    // The system may reuse the pid of a reaped child; with the old entry left, ReapLocked would
    // call the new program ended.
    endedChildren.erase(pid);
    if (out != nullptr) {
        out->pid = pid;
    }
    return true;
}

std::optional<int> RunProgramForOutput(const std::string& program,
                                       const std::vector<std::string>& args, std::string& output) {
    output.clear();
    Executable exe;
    int pipeFds[2];
    // The pipe is made only once the program is found, so a failed lookup leaves no descriptors
    // open. O_CLOEXEC keeps both ends out of programs that other threads start meanwhile.
    if (!FindExecutable(program, exe) || pipe2(pipeFds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    std::vector<char*> argv = ArgumentVector(exe, args);
    SpawnAttributes spawn({});
    spawn.RedirectOutput(pipeFds[1]);
    pid_t pid = -1;
    const int rc = Spawn(exe, spawn, argv, pid);
    // While our own write end is open, ReadAll would never see the end of file.
    close(pipeFds[1]);
    if (rc == 0) {
        // Read before waitpid: a child that fills the pipe blocks until someone reads, and would
        // never exit.
        ReadAll(pipeFds[0], output);
    }
    close(pipeFds[0]);
    if (rc != 0) {
        return std::nullopt;
    }
    int status = 0;
    pid_t waited = -1;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid || !WIFEXITED(status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}

std::optional<int> EndedWithStatus(const StartedProcess& process) {
    if (process.pid <= 0) return std::nullopt;
    std::lock_guard lock(childrenMutex);
    if (!ReapLocked(process.pid)) return std::nullopt;
    // A process StartProgram did not start can count as ended without an entry here, and gives
    // nullopt. A normal exit with code 3 gives 3.
    const auto ended = endedChildren.find(process.pid);
    if (ended == endedChildren.end() || ended->second < 0 || !WIFEXITED(ended->second))
        return std::nullopt;
    return WEXITSTATUS(ended->second);
}

// Polls ReapLocked, releasing the lock while it sleeps so that other threads can start programs.
// The process is tested before the deadline, so a timeout of 0 looks once; a negative one ignores
// the deadline.
bool WaitForProcess(const StartedProcess& process, int timeoutMs) {
    if (process.pid <= 0) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::lock_guard lock(childrenMutex);
            if (ReapLocked(process.pid)) {
                return true;
            }
        }
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kWaitPollInterval);
    }
}

void SetDocumentOpener(DocumentOpener opener) {
    std::lock_guard lock(openerMutex);
    documentOpener = std::move(opener);
}

bool OpenDocument(const std::string& path) {
    const bool isUrl = path.find("://") != std::string::npos;
    if (!isUrl && !PathExists(path)) {
        return false;
    }
    const std::string target = isUrl ? path : AbsolutePath(path);
    // Copied under the lock but called outside it, so an opener may itself call SetDocumentOpener
    // without a deadlock.
    DocumentOpener opener;
    {
        std::lock_guard lock(openerMutex);
        opener = documentOpener;
    }
    if (opener) {
        return opener(target);
    }
    return StartProgram("xdg-open", {target});
}

bool ShowHelp(const std::string& helpFile, const std::string& page) {
    std::string file = helpFile;
    std::string wanted = page;
    // "docs\Book.chm::/a.html" splits into "docs\Book.chm" and "::/a.html"; the page ends up as
    // "docs\help\Book\a.html". A page passed separately wins over one in helpFile.
    if (const size_t sep = helpFile.find("::"); sep != std::string::npos) {
        file = helpFile.substr(0, sep);
        if (wanted.empty()) {
            wanted = helpFile.substr(sep);
        }
    }
    const std::string folder = FolderOf(file);
    std::string book = file.substr(folder.size());
    if (EndsWithIgnoringCase(book, kHelpSuffix)) {
        book.resize(book.size() - kHelpSuffix.size());
    }
    if (book.empty()) {
        return false;
    }
    const std::string bookFolder = folder + "help\\" + book + "\\";
    const std::string contents = bookFolder + "index.html";
    wanted = HelpPageOf(wanted);
    // An empty page must not count as found, since bookFolder alone may exist. The contents page
    // is required only when the page is not found.
    const bool found = !wanted.empty() && PathExists(bookFolder + wanted);
    if (!found && !PathExists(contents)) {
        return false;
    }
    HelpPresenter presenter;
    {
        std::lock_guard lock(openerMutex);
        presenter = helpPresenter;
    }
    const std::string shown = found ? bookFolder + wanted : contents;
    if (!presenter) {
        return OpenDocument(shown);
    }
    return presenter(HelpPage{AbsolutePath(shown), AbsolutePath(contents),
                              found || wanted.empty() ? std::string() : wanted});
}

void SetHelpPresenter(HelpPresenter presenter) {
    std::lock_guard lock(openerMutex);
    helpPresenter = std::move(presenter);
}

}  // namespace platform
