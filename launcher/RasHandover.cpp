#include "RasHandover.h"

#include <chrono>

#include "platform/system/Paths.h"

namespace voxmenu {
namespace {

constexpr int kPollMs = 50;

// Kept when made; a failed one is tried again next time.
bool EnsureEvent(std::unique_ptr<platform::NamedEvent>& event, const char* name) {
    if (!event || !event->IsValid()) event = std::make_unique<platform::NamedEvent>(name);
    if (event->IsValid()) return true;
    event.reset();
    return false;
}

// A signal left over from an earlier run (sent after the launcher stopped
// waiting) must not pass for this run's.
void DropPendingSignal(platform::NamedEvent& event) {
    while (event.Wait(0)) {
    }
}

}  // namespace

bool RasProgramExists() { return platform::PathExists(kRasProgram); }

std::optional<std::string> RasHandover::Start() {
    if (!EnsureEvent(startEvent_, kStartRasEvent)) return "Create StartRASEvent failed";
    if (!EnsureEvent(closeEvent_, kCloseRasEvent)) return "Create CloseRASEvent failed";
    DropPendingSignal(*startEvent_);
    DropPendingSignal(*closeEvent_);
    process_ = {};
    if (!platform::StartProgram(kRasProgram, {}, &process_)) return "CreateProcess failed.";
    return std::nullopt;
}

bool RasHandover::WaitForStart(int timeoutMs) { return WaitForSignal(*startEvent_, timeoutMs); }

bool RasHandover::WaitForClose() { return WaitForSignal(*closeEvent_, -1); }

bool RasHandover::WaitForSignal(platform::NamedEvent& event, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (event.Wait(kPollMs)) return true;
        if (platform::WaitForProcess(process_, 0))
            return event.Wait(0);  // it may have signalled just before it ended
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline) return false;
    }
}

}  // namespace voxmenu
