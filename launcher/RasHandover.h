#pragma once
// Handing the unit to the outside "РАС" program: the two named events it
// signals, its start, and the waits for it. The events are made on first use
// and kept. Both waits also end when the program itself ends, so a program
// that dies without signalling never keeps the launcher waiting.
#include <memory>
#include <optional>
#include <string>

#include "platform/system/NamedSync.h"
#include "platform/system/Process.h"

namespace voxmenu {

inline constexpr const char* kRasProgram = "DX\\Orvena.exe";
inline constexpr const char* kStartRasEvent = "StartRASEvent";
inline constexpr const char* kCloseRasEvent = "CloseRASEvent";
inline constexpr int kRasStartTimeoutMs = 20000;

bool RasProgramExists();

class RasHandover {
public:
    // Makes the events and starts the program; the message to show when
    // that failed.
    std::optional<std::string> Start();

    // True when the program signalled; false on timeout or when it ended.
    // Any thread, one wait at a time.
    bool WaitForStart(int timeoutMs = kRasStartTimeoutMs);
    // No time limit but the program's life.
    bool WaitForClose();

    bool HasEvents() const { return startEvent_ && closeEvent_; }

private:
    bool WaitForSignal(platform::NamedEvent& event, int timeoutMs);

    std::unique_ptr<platform::NamedEvent> startEvent_;
    std::unique_ptr<platform::NamedEvent> closeEvent_;
    platform::StartedProcess process_;
};

}  // namespace voxmenu
