#pragma once
// Starting programs (argument vectors, never a shell string) and opening
// documents and help pages.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct StartedProcess {
    int pid = -1;
};

// Starts the program detached, in workingDir when given. The program path
// is resolved like any Windows-style path; a bare name that is no file here
// ("xdg-open", "hh.exe") is looked up on PATH without ".exe". Returns false
// when it could not be started (missing, not executable); out receives the
// process when asked for. Nobody has to wait for it.
bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                  StartedProcess* out = nullptr, const std::string& workingDir = {});

// Runs the program to its end and collects its standard output; standard
// error is dropped and standard input is empty. The program is found like
// StartProgram finds it. Answers the exit status, or nullopt when it could
// not start or was ended by a signal.
std::optional<int> RunProgramForOutput(const std::string& program,
                                       const std::vector<std::string>& args, std::string& output);

// The exit status of a process StartProgram started, once it has ended by
// itself; nullopt while it runs, or when it was ended by a signal.
std::optional<int> EndedWithStatus(const StartedProcess& process);

// Waits for a started process to end; -1 waits forever. True when it ended.
bool WaitForProcess(const StartedProcess& process, int timeoutMs);

// Opens a document (a Windows-style path or a URL) with the desktop's
// handler, xdg-open. False when the file is missing or nothing could start.
bool OpenDocument(const std::string& path);

// Shows the page of a help book: "Orvena-7 v1.4.chm" with "windmill.html"
// opens help/Orvena-7 v1.4/windmill.html beside the book, or the book's
// index.html when that page is missing. helpFile may also be given as
// "file.chm::/page.html" with an empty page. False when nothing was opened.
bool ShowHelp(const std::string& helpFile, const std::string& page);

// A help page as the help window receives it: absolute paths of the page to
// show and of the book's contents page, and, when the page asked for is
// missing, its name (the contents are shown instead).
struct HelpPage {
    std::string page;
    std::string contents;
    std::string missingPage;
};

// A program with windows shows help pages in a window of its own; without
// one, ShowHelp opens them as documents. The presenter answers whether it
// showed the page. An empty one restores the documents.
using HelpPresenter = std::function<bool(const HelpPage& page)>;
void SetHelpPresenter(HelpPresenter presenter);

// Tests replace the real opening: the opener receives the absolute path (or
// the URL) that would be opened and answers for OpenDocument. An empty one
// restores xdg-open.
using DocumentOpener = std::function<bool(const std::string& path)>;
void SetDocumentOpener(DocumentOpener opener);

}  // namespace platform
