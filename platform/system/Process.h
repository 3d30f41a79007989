#pragma once
// Starting programs (argument vectors, never a shell string) and opening
// documents and help pages.
#include <string>
#include <vector>

namespace platform {

struct StartedProcess {
    int pid = -1;
};

// Starts the program detached, in workingDir when given. The program path
// is resolved like any Windows-style path. Returns false when it could not
// be started; out receives the process when asked for.
bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                  StartedProcess* out = nullptr, const std::string& workingDir = {});

// Waits for a started process to end; -1 waits forever. True when it ended.
bool WaitForProcess(const StartedProcess& process, int timeoutMs);

// Opens a document with the desktop's handler (xdg-open).
bool OpenDocument(const std::string& path);

// Opens "file.chm::/page.html": the page of that help book.
bool ShowHelp(const std::string& helpFile, const std::string& page);

}  // namespace platform
