// Handing the unit to the stand-in "РАС" program (rasdemo, installed as
// DX/Orvena) and taking it back.
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <fstream>

#include "ClickLabel.h"
#include "RasHandover.h"
#include "platform/system/NamedSync.h"
#include "support/FormFixture.h"
#include "support/HandoverTurn.h"

namespace voxmenu::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Lets the launcher start the real rasdemo program and checks who held the unit when. The
// recording host and the program write to the same log file, so the position of a line gives the
// order of events across both processes. InstallProgram comes before ShownForm where the label is
// to be pressed, since the label appears only with the program in place. HandOver then presses it
// and returns when the launcher has finished.
class RasHandoverTest : public FormFixture {
protected:
    RasHandoverTest() {
        setenv("ORVENA_UNIT", "tone:220", 1);
        host.logPath = folder.File("handover.log");
        folder.WriteSettings("splash=off\n");
    }
    ~RasHandoverTest() override { unsetenv("ORVENA_RASDEMO"); }

    void InstallProgram(const std::string& options) {
        QDir().mkpath("DX");
        ASSERT_TRUE(QFile::link(RASDEMO_PATH, "DX/Orvena"));
        // The launcher starts the program itself, so the options travel in the environment, which
        // the child process inherits.
        setenv("ORVENA_RASDEMO", (options + " --log " + host.logPath).c_str(), 1);
    }

    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream in(host.logPath);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Index of the first log line starting with prefix, or -1.
    int LineOf(const std::string& prefix) const {
        const auto lines = Log();
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }

    // Runs the hand-over while watching the window from its event loop.
    void HandOver() {
        // The timer can fire only if the launcher keeps processing events while it waits, so
        // hiddenSeen proves both that and the hidden window.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout,
                         [&] { hiddenSeen = hiddenSeen || !form->isVisible(); });
        watcher.start(10);
        ClickOn(form->LRas);
        watcher.stop();
    }

    HandoverTurn turn;
    bool hiddenSeen = false;
};

TEST_F(RasHandoverTest, UnitIsClosedWhileTheProgramRunsAndReopenedAfter) {
    InstallProgram("--hold 0.5");
    ShownForm();
    ASSERT_TRUE(form->LRas->isVisible());
    HandOver();

    const int blockClose = LineOf("BlockClose");
    const int start = LineOf("rasdemo: start signalled");
    const int opened = LineOf("rasdemo: unit open: 1");
    const int closed = LineOf("rasdemo: unit closed");
    const int closeSignal = LineOf("rasdemo: close signalled");
    const int blockOpen = LineOf("BlockOpen");
    // A missing line has index -1. With the first index fixed at 0 and each later one larger, no
    // line can be absent.
    ASSERT_TRUE(blockClose == 0 && blockClose < start && start < opened && opened < closed &&
                closed < closeSignal && closeSignal < blockOpen)
        << ::testing::PrintToString(Log());
    EXPECT_THAT(Log()[LineOf("rasdemo: loudness values")],
                ::testing::Not(::testing::HasSubstr("values: 0,")))
        << "the program read the unit";
    EXPECT_TRUE(hiddenSeen) << "hidden while the program has the unit, with events still processed";
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

TEST_F(RasHandoverTest, SignalLeftFromAnEarlierRunIsNotTakenForThisOne) {
    // Kept alive for the whole test, so the old signal is still pending when the hand-over begins.
    platform::NamedEvent earlier(kCloseRasEvent);
    earlier.Signal();
    InstallProgram("--hold 0.3");
    ShownForm();
    HandOver();
    EXPECT_LT(LineOf("rasdemo: close signalled"), LineOf("BlockOpen"))
        << ::testing::PrintToString(Log());
    // Needed because a missing line, -1, would also satisfy the comparison above.
    EXPECT_NE(LineOf("rasdemo: close signalled"), -1);
}

TEST_F(RasHandoverTest, ProgramEndingWithoutSignalsDoesNotKeepTheLauncherWaiting) {
    for (const char* options : {"--hold 0.2 --no-close", "--hold 0.2 --no-start --no-close"}) {
        SCOPED_TRACE(options);
        // The log is started afresh so that lines of the previous pass are not found.
        std::remove(host.logPath.c_str());
        // QFile::link fails if the name is already taken.
        QFile::remove("DX/Orvena");
        InstallProgram(options);
        ShownForm();
        // Drops the calls made while starting, so the list below must match exactly.
        host.calls.clear();
        HandOver();
        EXPECT_THAT(host.calls, ElementsAre("BlockClose", "BlockOpen"));
        EXPECT_LT(LineOf("rasdemo: ended"), LineOf("BlockOpen"))
            << "taken back once the program ended";
        EXPECT_EQ(LineOf("rasdemo: close signalled"), -1);
        EXPECT_TRUE(form->isVisible());
        delete form.data();
    }
}

TEST_F(RasHandoverTest, FailuresStillGiveTheUnitBack) {
    ShownForm();
    // Called directly, because without the program the label is hidden and cannot be pressed.
    form->LRasClick();  // no DX/Orvena
    EXPECT_THAT(host.calls, ::testing::IsSupersetOf({"BlockClose", "BlockOpen"}));
    EXPECT_THAT(MessageTexts(), ElementsAre("CreateProcess failed."));

    InstallProgram("--hold 0");
    // From here the program runs normally, but opening the unit again reports failure.
    host.blockOpenResult = 0;
    messages.Clear();
    form->LRasClick();
    EXPECT_THAT(MessageTexts(), ElementsAre("Ошибка открытия блока!"));
}

}  // namespace
}  // namespace voxmenu::testing
