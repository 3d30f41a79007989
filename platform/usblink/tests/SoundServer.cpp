/*
 * Runs a private PulseAudio or PipeWire server in a temporary folder, with a virtual microphone
 * that hears a looped file. The constructor makes the folder and points PULSE_SERVER at the socket
 * expected in it; Start then spawns the server, polls it with pactl, loads the sink and the source
 * and spawns the player last. Server and player each lead a session of their own, so Kill can
 * signal whole process groups through the two stored ids. Kill leaves the folder and the
 * environment in place, so Start can follow it; the destructor undoes both.
 */
#include "SoundServer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace usblink::testing {
namespace {

// A loaded two-core machine may take seconds to bring PipeWire up.
constexpr auto kStartLimit = std::chrono::seconds(30);
constexpr auto kTermLimit = std::chrono::seconds(3);

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

std::string SoundServer::Log(const std::string& name) const {
    std::ifstream file(folder_ / name);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Keeps the last 4000 bytes, where the reason for a failure usually stands. A log that does
    // not exist reads as empty.
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
}

namespace {}  // namespace

SoundServer::SoundServer(SoundServerKind kind, std::filesystem::path playedFile)
    : kind_(kind), playedFile_(std::move(playedFile)) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    char pattern[] = "/tmp/orvena-sound-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    std::filesystem::create_directories(folder_ / "run");
    std::filesystem::permissions(folder_ / "run", std::filesystem::perms::owner_all);
    // Copied into a string before setenv below, which may invalidate getenv's pointer. The flag
    // tells a variable that was unset from one that was set but empty.
    if (const char* server = std::getenv("PULSE_SERVER")) {
        hadServer_ = true;
        savedServer_ = server;
    }
    setenv("PULSE_SERVER", ("unix:" + (folder_ / "run/pulse/native").string()).c_str(), 1);
}

SoundServer::~SoundServer() {
    Kill();
    if (hadServer_)
        setenv("PULSE_SERVER", savedServer_.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Returns the id of a shell that leads its own process group, or -1. Success means only that sh
// started: a program it cannot find shows up in the log, and Start notices through its time limit.
// Logs are appended to, so a second start adds to the first.
pid_t SoundServer::Spawn(const std::string& script, const std::string& log) {
    const std::string environment = "export HOME=" + Quoted(folder_) +
                                    " XDG_RUNTIME_DIR=" + Quoted(folder_ / "run") + "; exec >>" +
                                    Quoted(folder_ / log) + " 2>&1; ";
    const std::string command = environment + script;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own: the whole group is ended together.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    if (posix_spawnp(&pid, "sh", nullptr, &attributes, const_cast<char**>(argv), environ) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    return pid;
}

void SoundServer::EndGroup(pid_t& leader) {
    // The sign matters: with 0, kill(-leader) would signal the test's own group, and with -1 it
    // would address process 1. The reset to -1 at the end makes a repeated call harmless.
    if (leader <= 0) return;
    ::kill(-leader, SIGTERM);
    const auto limit = std::chrono::steady_clock::now() + kTermLimit;
    int status = 0;
    // waitpid gives 0 while the leader still runs. Once the leader is reaped here, the blocking
    // waitpid further down finds no such child and returns at once.
    while (::waitpid(leader, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // What is left of the group (a daemon slow to go, the player's pipe) goes
    // now; its orphans are ours to reap (a subreaper), so none stays a zombie.
    ::kill(-leader, SIGKILL);
    ::waitpid(leader, &status, 0);
    const auto reaped = std::chrono::steady_clock::now() + kTermLimit;
    // Signal 0 only asks whether the group still has a member. Zombies count as members, so they
    // must be reaped inside the loop for it to end before the limit.
    while (::kill(-leader, 0) == 0 && std::chrono::steady_clock::now() < reaped) {
        while (::waitpid(-leader, &status, WNOHANG) > 0) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    leader = -1;
}

bool SoundServer::Start(std::string* problem) {
    // A killed server leaves its sockets: the start script waits for a new one.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "run", ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    if (kind_ == SoundServerKind::PulseAudio) {
        server_ = Spawn(
            "exec pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no "
            "--disallow-exit --log-target=stderr "
            "'--load=module-native-protocol-unix auth-anonymous=1'",
            "pulseaudio.log");
    } else {
        // The inner loop holds back wireplumber and pipewire-pulse until PipeWire's socket exists.
        // The final wait keeps the inner shell alive, because the D-Bus session ends with its
        // command.
        server_ = Spawn(
            "exec dbus-run-session -- sh -c 'pipewire & "
            "while [ ! -S \"$XDG_RUNTIME_DIR/pipewire-0\" ]; do sleep 0.05; done; "
            "wireplumber & pipewire-pulse & wait'",
            "pipewire.log");
    }
    if (server_ < 0) {
        *problem = "the server did not start";
        return false;
    }
    // One deadline for the server, the default source and the player together, not 30 seconds for
    // each.
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (!Pactl("info")) {
        if (std::chrono::steady_clock::now() > limit) {
            *problem =
                "pactl info got no answer: " +
                Log(kind_ == SoundServerKind::PulseAudio ? "pulseaudio.log" : "pipewire.log");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The sink has to come first: AddSource names its monitor as master.
    if (!Pactl("load-module module-null-sink sink_name=orvena_null rate=48000 channels=1 "
               "sink_properties=device.description=Orvena-Null") ||
        !AddSource()) {
        *problem = "the null sink or the source was refused: " + Log("pactl.log");
        return false;
    }
    // PipeWire makes the source and its session manager the defaults a moment later.
    while (!Pactl(std::string("set-default-source ") + kSourceName)) {
        if (std::chrono::steady_clock::now() > limit) {
            *problem = "the source did not become the default: " + Log("pactl.log");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The raw stream has no header, so sox and pacat must name the same format, rate and channel
    // count.
    player_ =
        Spawn("sox -q " + Quoted(playedFile_) +
                  " -t raw -e floating-point -b 32 -r 48000 -c 1 - repeat 100000 | "
                  "pacat --raw --rate=48000 --channels=1 --format=float32le --latency-msec=60 "
                  "--device=orvena_null",
              "player.log");
    if (player_ < 0) {
        *problem = "the player did not start";
        return false;
    }
    // Until the player's short latency is asked for, a null sink renders in
    // blocks of seconds.
    while (std::system("pactl list short sink-inputs 2>/dev/null | grep -q .") != 0) {
        if (std::chrono::steady_clock::now() > limit) {
            *problem = "the player did not connect: " + Log("player.log");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

void SoundServer::Kill() {
    EndGroup(player_);
    // SIGKILL goes out before EndGroup's SIGTERM, so the server gets no chance to shut down in
    // order.
    if (server_ > 0) ::kill(-server_, SIGKILL);
    EndGroup(server_);
}

bool SoundServer::Pactl(const std::string& arguments) {
    const std::string command =
        "pactl " + arguments + " >>" + Quoted(folder_ / "pactl.log") + " 2>&1";
    return std::system(command.c_str()) == 0;
}

bool SoundServer::AddSource() {
    // On success pactl prints the new module's index, which RemoveSource needs later. It goes to a
    // file that each call overwrites, apart from the error text in the log.
    const std::string output = (folder_ / "module").string();
    const std::string command =
        std::string("pactl load-module module-remap-source source_name=") + kSourceName +
        " master=orvena_null.monitor \"source_properties='device.description=\\\"" +
        kSourceDescription + "\\\"'\" > " + Quoted(output) + " 2>>" + Quoted(folder_ / "pactl.log");
    if (std::system(command.c_str()) != 0) return false;
    char module[32] = {};
    if (FILE* file = std::fopen(output.c_str(), "r")) {
        if (!std::fgets(module, sizeof module, file)) module[0] = '\0';
        std::fclose(file);
    }
    sourceModule_ = module;
    // A newline left on the index would end RemoveSource's shell command before its redirection.
    while (!sourceModule_.empty() && (sourceModule_.back() == '\n' || sourceModule_.back() == ' '))
        sourceModule_.pop_back();
    return !sourceModule_.empty();
}

bool SoundServer::RemoveSource() { return Pactl("unload-module " + sourceModule_); }

}  // namespace usblink::testing
