/*
 * Starts real programs, chiefly sh, sleep and true, to check how the platform code launches them,
 * waits for them, tells their exit status and collects their output. Many names are given in
 * Windows form and must still lead to files that differ in case, separator or suffix. The document
 * and help tests put a recorder in place of the real opener and compare the paths it was handed.
 * Relative names are used throughout, so the temporary folder has to be the working folder while a
 * test runs. The opener, the help presenter and PATH outlive a test, so a test that changes one
 * puts it back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/system/Process.h"

namespace {

// Writes each argument on a line of its own into args.txt of its working folder.
constexpr const char* kEchoArgs =
    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n";

class ProcessTest : public testing::Test {
protected:
    TempFolder folder_;
};

// The script lies at Tools/EchoArgs but is asked for with a backslash, in lower case and with
// .exe; the working folder is matched regardless of case too. A shell in between would split "a
// b", run what follows the semicolon or expand $HOME.
TEST_F(ProcessTest, ArgumentsArriveAsGivenWithoutAShell) {
    folder_.Write("Tools/EchoArgs", kEchoArgs, true);
    // The placeholder file is there only to make the folder exist.
    folder_.Write("Work/.keep", "");
    platform::StartedProcess p;
    ASSERT_TRUE(platform::StartProgram("tools\\echoargs.exe", {"a b", "x;rm y", "'q' $HOME", ""},
                                       &p, "work"));
    ASSERT_TRUE(platform::WaitForProcess(p, -1));
    // Four arguments give four lines; the empty one accounts for the blank line at the end, so it
    // was neither dropped nor merged.
    EXPECT_EQ(folder_.Read("Work/args.txt"), "a b\nx;rm y\n'q' $HOME\n\n");
}

TEST_F(ProcessTest, FailureToStartIsReported) {
    folder_.Write("data.txt", "not a program");
    folder_.Write("Folder/.keep", "");
    // In turn: a path that leads nowhere, a file that is no program, a folder, a bare name that
    // PATH does not know, and an empty name.
    for (const char* program :
         {"missing\\program.exe", "data.txt", "folder", "no-such-program-orvena.exe", ""}) {
        EXPECT_FALSE(platform::StartProgram(program, {})) << program;
    }
    // The program itself can be started here, so the missing working folder alone must make the
    // call fail.
    EXPECT_FALSE(platform::StartProgram("/bin/sh", {"-c", "true"}, nullptr, "no\\such\\folder"));
}

TEST_F(ProcessTest, BareNamesAreFoundOnThePath) {
    platform::StartedProcess p;
    // The .exe suffix has to be dropped before PATH is searched. No working folder is given, so
    // the child writes started.txt into the one it inherits.
    ASSERT_TRUE(platform::StartProgram("sh.exe", {"-c", "echo started > started.txt"}, &p));
    ASSERT_TRUE(platform::WaitForProcess(p, -1));
    EXPECT_EQ(folder_.Read("started.txt"), "started\n");
}

// A wait that times out leaves the program running and can be repeated. A program ended by a
// signal counts as ended, while a default-made StartedProcess never does, even with a zero wait.
TEST_F(ProcessTest, DetachedProgramRunsUntilItEndsOrTheWaitTimesOut) {
    platform::StartedProcess p;
    ASSERT_TRUE(platform::StartProgram("sleep", {"30"}, &p));
    // A session of its own: a Ctrl+C in our terminal does not reach it.
    EXPECT_EQ(getsid(p.pid), p.pid);
    EXPECT_FALSE(platform::WaitForProcess(p, 20));
    kill(p.pid, SIGKILL);
    EXPECT_TRUE(platform::WaitForProcess(p, -1));
    EXPECT_FALSE(platform::WaitForProcess(platform::StartedProcess{}, 0));
}

// Reads the state letter from /proc. The line looks like "42 (name) Z 1 ...", and the name may
// itself hold spaces and brackets, so the search is for the last closing bracket and the letter
// stands two places after it. A process that is gone has no such file; the text is then empty and
// the answer is false.
bool IsZombie(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

// A status exists only for a program that exited by itself. Running, killed and never started
// programs all give nullopt, so the caller cannot tell these three apart by this call alone.
TEST_F(ProcessTest, AnEndedProgramTellsItsExitStatusAndARunningOrKilledOneNone) {
    platform::StartedProcess exited, running;
    ASSERT_TRUE(platform::StartProgram("sh", {"-c", "exit 3"}, &exited));
    ASSERT_TRUE(platform::StartProgram("sleep", {"30"}, &running));
    ASSERT_TRUE(platform::WaitForProcess(exited, -1));
    EXPECT_EQ(platform::EndedWithStatus(exited), std::optional(3));
    // The system hands out an exit status once, when the child is reaped; a second equal answer
    // shows that it is kept afterwards.
    EXPECT_EQ(platform::EndedWithStatus(exited), std::optional(3)) << "asked again";
    EXPECT_EQ(platform::EndedWithStatus(running), std::nullopt);
    kill(running.pid, SIGKILL);
    ASSERT_TRUE(platform::WaitForProcess(running, -1));
    EXPECT_EQ(platform::EndedWithStatus(running), std::nullopt);
    EXPECT_EQ(platform::EndedWithStatus(platform::StartedProcess{}), std::nullopt);
}

// Starting a program also reaps earlier ones that have ended.
TEST_F(ProcessTest, ProgramsNobodyWaitsForDoNotLingerAsZombies) {
    platform::StartedProcess first;
    ASSERT_TRUE(platform::StartProgram("true", {}, &first));
    // Waits until the first program has ended but is not yet reaped. This relies on nothing
    // collecting it before the next start, since a reaped process never shows as a zombie.
    while (!IsZombie(first.pid)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    platform::StartedProcess second;
    ASSERT_TRUE(platform::StartProgram("true", {}, &second));
    EXPECT_FALSE(IsZombie(first.pid));
    // The process is already gone from the system, yet the wait must still report it as ended, and
    // at once.
    EXPECT_TRUE(platform::WaitForProcess(first, 0));
    EXPECT_TRUE(platform::WaitForProcess(second, -1));
}

// Records what would be opened and lays out two help books as folders under help. One has an index
// page and a .chm file beside it; sound_help has neither, which lets the tests reach the case
// where no page can be shown.
class DocumentTest : public testing::Test {
protected:
    void SetUp() override {
        platform::SetDocumentOpener([this](const std::string& path) {
            opened_.push_back(path);
            return true;
        });
        folder_.Write("Orvena-7 v1.4.chm", "book");
        folder_.Write("help/Orvena-7 v1.4/index.html", "index");
        folder_.Write("help/Orvena-7 v1.4/windmill.html", "windmill");
        folder_.Write("help/sound_help/boat.html", "boat");
    }
    // The recorder holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { platform::SetDocumentOpener({}); }

    std::string InFolder(const std::string& relative) const {
        return (folder_.Path() / relative).string();
    }

    TempFolder folder_;
    std::vector<std::string> opened_;
};

// A local document is looked up first and the opener gets its real spelling as an absolute path. A
// missing one never reaches the opener, and a web address passes through unchanged, space
// included.
TEST_F(DocumentTest, OpensExistingDocumentsByAbsolutePath) {
    folder_.Write("Reports/Lesson.rtf", "{\\rtf1}");
    EXPECT_TRUE(platform::OpenDocument("reports\\lesson.rtf"));
    EXPECT_FALSE(platform::OpenDocument("reports\\missing.rtf"));
    EXPECT_TRUE(platform::OpenDocument("https://example.org/a b"));
    EXPECT_EQ(opened_, (std::vector<std::string>{InFolder("Reports/Lesson.rtf"),
                                                 "https://example.org/a b"}));
}

// One request for help and the file it should open, relative to the temporary folder.
struct HelpCase {
    const char* helpFile;
    const char* page;
    const char* opened;  // nullptr: nothing opened
};

// GoogleTest finds this by argument type, so it must stay in the namespace of HelpCase; without it
// a failing case would be shown as raw bytes.
void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << "'" << c.helpFile << "' '" << c.page << "'";
}

class HelpTest : public DocumentTest, public testing::WithParamInterface<HelpCase> {};

// The result must be true exactly when a page was opened. Every case runs with a fresh fixture, so
// opened_ holds only what this one call did.
TEST_P(HelpTest, OpensThePageOfTheBook) {
    const HelpCase& c = GetParam();
    EXPECT_EQ(platform::ShowHelp(c.helpFile, c.page), c.opened != nullptr);
    if (c.opened != nullptr) {
        EXPECT_EQ(opened_, std::vector<std::string>{InFolder(c.opened)});
    } else {
        EXPECT_TRUE(opened_.empty());
    }
}

// The page may come as its own argument or after "::" in the book name. From "/WINDMILL.HTML#top"
// the slash and the fragment are cut and the case is ignored, which leaves windmill.html. An
// unknown or empty page falls back to the index of the book.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpTest,
    testing::Values(
        HelpCase{"Orvena-7 v1.4.chm", "windmill.html", "help/Orvena-7 v1.4/windmill.html"},
        HelpCase{".\\Orvena-7 v1.4.chm", "/WINDMILL.HTML#top", "help/Orvena-7 v1.4/windmill.html"},
        HelpCase{"Orvena-7 v1.4.chm", "castle.html", "help/Orvena-7 v1.4/index.html"},
        HelpCase{"Orvena-7 v1.4.chm", "", "help/Orvena-7 v1.4/index.html"},
        HelpCase{"sound_help.chm::/boat.html", "", "help/sound_help/boat.html"},
        // Neither the page nor an index: nothing to show.
        HelpCase{"sound_help.chm", "windmill.html", nullptr},
        HelpCase{"other.chm", "windmill.html", nullptr}, HelpCase{"", "windmill.html", nullptr}));

TEST_F(DocumentTest, AHelpWindowGetsThePageTheContentsAndWhatWasMissing) {
    std::vector<platform::HelpPage> shown;
    platform::SetHelpPresenter([&](const platform::HelpPage& page) {
        shown.push_back(page);
        return true;
    });
    EXPECT_TRUE(platform::ShowHelp("Orvena-7 v1.4.chm::/windmill.html", ""));
    EXPECT_TRUE(platform::ShowHelp("Orvena-7 v1.4.chm", "castle.html#keys"));
    EXPECT_TRUE(platform::ShowHelp("Orvena-7 v1.4.chm", ""));
    EXPECT_FALSE(platform::ShowHelp("sound_help.chm", "windmill.html"));
    // The presenter refers to the local vector, so it is removed before the ASSERT below can leave
    // the test early.
    platform::SetHelpPresenter({});
    const std::string contents = InFolder("help/Orvena-7 v1.4/index.html");
    // Four calls were made, but the one with nothing to show must not reach the presenter.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].page, InFolder("help/Orvena-7 v1.4/windmill.html"));
    EXPECT_EQ(shown[0].contents, contents);
    EXPECT_EQ(shown[0].missingPage, "");
    EXPECT_EQ(shown[1].page, contents);
    EXPECT_EQ(shown[1].missingPage, "castle.html");
    EXPECT_EQ(shown[2].page, contents);
    EXPECT_EQ(shown[2].missingPage, "");
    EXPECT_TRUE(opened_.empty());
}

// Without an opener xdg-open is started from PATH; with none there the failure shows.
TEST_F(ProcessTest, DocumentsGoToXdgOpenWhenItExists) {
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath != nullptr ? oldPath : "";
    folder_.Write("doc.txt", "text");
    folder_.Write("bin/.keep", "");
    // PATH now holds one empty folder, so an xdg-open installed on the machine cannot be found.
    setenv("PATH", (folder_.Path() / "bin").c_str(), 1);
    EXPECT_FALSE(platform::OpenDocument("doc.txt"));

    folder_.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"$1.opened\"\n", true);
    EXPECT_TRUE(platform::OpenDocument("doc.txt"));
    setenv("PATH", savedPath.c_str(), 1);
    // OpenDocument gives no process to wait for, so the file is polled. The shell creates it empty
    // before printf fills it, hence the test for content and not for existence.
    while (folder_.Read("doc.txt.opened").empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(folder_.Read("doc.txt.opened"), (folder_.Path() / "doc.txt").string());
}

}  // namespace

// Error output is left out, standard input is empty so that read does not block, and a killed
// program gives no status but keeps what it had printed.
TEST_F(ProcessTest, RunForOutputCollectsStandardOutputAndTheExitStatus) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> status;
        std::string output;
    };
    const std::vector<Case> cases = {
        {{"-c", "printf 'a\\nb: 1'; echo dropped >&2"}, 0, "a\nb: 1"},
        {{"-c", "echo half; exit 3"}, 3, "half\n"},
        {{"-c", "read line; echo \"[$line]\""}, 0, "[]\n"},
        {{"-c", "echo before; kill -9 $$"}, std::nullopt, "before\n"},
    };
    for (const Case& c : cases) {
        // The old text shows that the output is replaced, not appended to; this holds even when
        // the program cannot be started.
        std::string output = "stale";
        EXPECT_EQ(platform::RunProgramForOutput("sh", c.args, output), c.status) << c.args[1];
        EXPECT_EQ(output, c.output) << c.args[1];
    }
    std::string output = "stale";
    EXPECT_EQ(platform::RunProgramForOutput("missing\\program.exe", {}, output), std::nullopt);
    EXPECT_EQ(output, "");
}
