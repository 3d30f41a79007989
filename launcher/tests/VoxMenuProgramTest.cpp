// VoxMenu as a program, and the launcher over the real exercise library on
// the virtual unit.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "ClickLabel.h"
#include "DriverSignalTap.h"
#include "Form1.h"
#include "SignalCheckForm.h"
#include "SignalLevelMeter.h"
#include "UnitCheck.h"
#include "VoxSoundHost.h"
#include "host/VoxSound.h"
#include "platform/system/NamedSync.h"
#include "platform/usblink/VirtualUnitControl.h"
#include "support/FormFixture.h"
#include "support/HandoverTurn.h"
#include "support/LauncherFolder.h"

namespace voxmenu::testing {
namespace {

using ::testing::HasSubstr;

// The exit code tells something only when finished is true; a program that ran into the time limit
// is killed and leaves finished false.
struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    std::string errors;
};

// VoxMenu in the folder, its message boxes printed to standard error.
ProgramRun RunVoxMenu(const LauncherFolder& folder, const QString& unit,
                      const QString& version = {}) {
    // The settings go into a copy of the environment, so the test process keeps its own. The
    // runtime directory is the test's folder, which keeps the launcher's single-instance lock
    // apart from that of a launcher running elsewhere on the machine.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ORVENA_MESSAGES", "stderr");
    env.insert("ORVENA_AUDIO", "null");
    env.insert("ORVENA_UNIT", unit);
    if (!version.isEmpty()) env.insert("ORVENA_UNIT_VERSION", version);
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder.Path()));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(folder.Path()));
    process.start(VOXMENU_PATH, {});
    ProgramRun run;
    run.finished = process.waitForFinished(60000);
    if (!run.finished) process.kill();
    run.exitCode = process.exitCode();
    run.errors = process.readAllStandardError().toStdString();
    return run;
}

TEST(VoxMenuProgramTest, UnitThatCannotBeUsedIsReportedAndTheProgramEnds) {
    struct Case {
        const char* unit;
        const char* version;
        const char* message;
    };
    const Case cases[] = {
        {"serial:/nonexistent/ttyUSB7", "", kNoUnit},
        {"tone:220", "5", kWrongVersion},
    };
    LauncherFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const ProgramRun run = RunVoxMenu(folder, c.unit, c.version);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_THAT(run.errors, HasSubstr(std::string(kCaption) + ": " + c.message + "\n"));
    }
}

// The box says why the setting was refused, and a huge value is not echoed whole.
TEST(VoxMenuProgramTest, ARefusedUnitSettingIsExplainedInTheBoxInShort) {
    LauncherFolder folder;
    std::ofstream(folder.Path() + "/unit.conf") << std::string(200 * 1024, 'x') << "\n";
    const ProgramRun run = RunVoxMenu(folder, "");
    ASSERT_TRUE(run.finished);
    const std::string box = std::string(kCaption) + ": " + kNoUnit + "\nПричина: ";
    const size_t at = run.errors.find(box);
    ASSERT_NE(at, std::string::npos) << run.errors.substr(0, 2000);
    const std::string reason = run.errors.substr(
        at + box.size(), run.errors.find('\n', at + box.size()) - at - box.size());
    EXPECT_THAT(reason, HasSubstr("непонятное значение unit.conf"));
    EXPECT_THAT(reason, HasSubstr("знаков)"));
    EXPECT_LT(reason.size(), 600u);
}

TEST(VoxMenuProgramTest, SecondLauncherEndsAtOnce) {
    LauncherFolder folder;  // its XDG_RUNTIME_DIR is the program's too
    // Takes the launcher's own lock and holds it to the end of the test, as a first launcher
    // would. The name must match the program's, or the second one would simply start.
    platform::NamedMutex running("Orvenaaaaaa");
    ASSERT_TRUE(running.TryLock());
    // Without a unit a launcher that went on would say so.
    const ProgramRun run = RunVoxMenu(folder, "serial:/nonexistent/ttyUSB7");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.errors, ::testing::Not(HasSubstr(kNoUnit)));
}

class VoxMenuOnVirtualUnitTest : public FormFixture {
protected:
    // The library is already built when this body runs, but the unit is not yet open. The
    // variables and the settings have to be in place before the window comes up, because the tests
    // expect an open unit from their first line.
    VoxMenuOnVirtualUnitTest() {
        setenv("ORVENA_UNIT", "tone:220", 1);
        setenv("ORVENA_AUDIO", "null", 1);  // no sound card here
        folder.WriteSettings("splash=off\nusestat=off\n");
        // Leaving through the menu must close the window without calling this, so a call counts as
        // a failure.
        form = new TForm1(library, [] { ADD_FAILURE() << "process ended"; });
        form->ShowFullScreen();
        ProcessEvents();
    }
    // The window still uses the library when the base would delete it.
    ~VoxMenuOnVirtualUnitTest() override { delete form.data(); }

    VoxSoundHost library;
};

TEST_F(VoxMenuOnVirtualUnitTest, LineOpensTheExerciseAndClosingItReturnsToTheMenu) {
    ASSERT_EQ(ProcessorTest(), 1);
    QString shownTitle;
    bool launcherHidden = false;
    QTimer closer;
    // The exercise runs as a modal window, and the click below does not return until it closes.
    // What can be seen only while it is open is therefore recorded here, just before closing it,
    // and checked afterwards.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* exercise = QApplication::activeModalWidget();
        if (!exercise || exercise == form) return;
        shownTitle = exercise->windowTitle();
        launcherHidden = !form->isVisible();
        exercise->close();
    });
    closer.start(50);
    ClickOn(form->MenuLines[2]);
    closer.stop();
    EXPECT_EQ(shownTitle, "Чашка чая");
    EXPECT_TRUE(launcherHidden);
    EXPECT_TRUE(form->isVisible());

    ClickOn(form->LabelExit);
    ProcessEvents();
    // The pointer turns null once the window is deleted; ProcessEvents has just delivered the
    // deferred deletion.
    EXPECT_FALSE(form);
    EXPECT_EQ(ProcessorTest(), 0) << "the unit is closed with the window";
}

TEST_F(VoxMenuOnVirtualUnitTest, HandOverGivesTheUnitBackToTheLibrary) {
    HandoverTurn turn;
    QDir().mkpath("DX");
    ASSERT_TRUE(QFile::link(RASDEMO_PATH, "DX/Orvena"));
    setenv("ORVENA_RASDEMO", "--hold 0.3", 1);
    form->ShowMenu();
    ClickOn(form->LRas);
    // Unset right after the click, so that later tests in this process do not inherit it.
    unsetenv("ORVENA_RASDEMO");
    EXPECT_EQ(ProcessorTest(), 1);
    EXPECT_THAT(MessageTexts(), ::testing::IsEmpty());
}

// The signal check over the real library, driver and virtual unit.
TEST_F(VoxMenuOnVirtualUnitTest, TheSignalCheckHearsTheUnitThroughTheDriver) {
    DriverSignalTap tap(library);
    EXPECT_EQ(tap.Unit().kind, UnitKind::Other);
    TSignalCheckForm check(tap);
    // Polls by hand, as no event loop runs here to fire the window's timer. A hundred rounds of 30
    // ms give the unit about 3 s to be heard, and the first match ends the wait.
    const auto hears = [&] {
        for (int i = 0; i < 100; ++i) {
            QThread::msleep(30);
            check.PollTimerTimer();
            if (check.LabelPrecisePitch->text().contains("220 Гц — ля")) return true;
        }
        return false;
    };
    EXPECT_TRUE(hears()) << check.LabelPrecisePitch->text().toStdString();
    EXPECT_GT(check.Meter->Level(), -40.0);
    // The switch reopens the unit, which goes on streaming.
    check.CheckBoxPrecise->click();
    EXPECT_TRUE(tap.PrecisePitch());
    EXPECT_EQ(ProcessorTest(), 1);
    // Emptied first, or the text from before the reopening would satisfy the second wait at once.
    check.LabelPrecisePitch->clear();
    EXPECT_TRUE(hears());
}

// The microphone unit chosen by "auto": a stored gain is applied at once,
// keeps "auto" as the choice, and is read again when the unit reopens.
class SignalTapOnMicrophoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // HOME is moved to the test's folder so that ALSA reads the .asoundrc written there. It
        // defines a null device with a description, which lets the test choose a microphone by
        // name without any hardware.
        if (const char* home = std::getenv("HOME")) savedHome_ = home;
        setenv("HOME", folder_.Path().c_str(), 1);
        std::ofstream(folder_.File(".asoundrc"))
            << "pcm.orvenatapmic {\n  type null\n  hint { show on description \"tap mic\" }\n}\n";
        // An earlier test in the same process may have left a unit set here; without it the choice
        // falls to unit.conf or "auto".
        unsetenv("ORVENA_UNIT");
        setenv("ORVENA_AUDIO", "null", 1);
    }
    void TearDown() override {
        library_.ProcessorClose();
        setenv("HOME", savedHome_.c_str(), 1);
    }
    std::string Conf() const {
        std::ifstream file(folder_.File("unit.conf"));
        return {std::istreambuf_iterator<char>(file), {}};
    }

    LauncherFolder folder_;
    std::string savedHome_;
    VoxSoundHost library_;
};

TEST_F(SignalTapOnMicrophoneTest, AGainIsAppliedStoredAndReadAgainOnReopening) {
    DriverSignalTap tap(library_);
    // With "auto" an attached serial unit is taken instead of the microphone, and there would be
    // no gain to test.
    if (tap.Unit().kind == UnitKind::Serial) GTEST_SKIP() << "a serial unit is attached";
    ASSERT_EQ(library_.ProcessorOpen(), 1);
    EXPECT_EQ(tap.Unit().kind, UnitKind::Microphone);
    EXPECT_FALSE(tap.GainStored());
    std::string error;
    ASSERT_TRUE(tap.StoreGain(12.5, &error)) << error;
    EXPECT_DOUBLE_EQ(tap.Gain(), 12.5);
    EXPECT_EQ(Conf(), "auto\nmic gain 12.5 dB\n");
    EXPECT_TRUE(tap.GainStored());

    // Clears the gain in the driver without touching unit.conf, so the 12.5 dB seen after the
    // reopening can only come from the file.
    usblink::SetMicrophoneGain(0.0);
    ASSERT_TRUE(tap.SetPrecisePitch(false, &error)) << error;
    EXPECT_DOUBLE_EQ(tap.Gain(), 12.5) << "read from unit.conf on reopening";

    ASSERT_TRUE(tap.ChooseDevice("orvenatapmic", &error)) << error;
    // The gain line stays in the file but belongs to the microphone used before. The newly chosen
    // one has none of its own, so it starts at 0 dB and counts as not calibrated.
    EXPECT_EQ(Conf(), "mic:orvenatapmic\nmic gain 12.5 dB\n");
    EXPECT_EQ(tap.Unit().device, "orvenatapmic");
    EXPECT_FALSE(tap.GainStored());
    EXPECT_DOUBLE_EQ(tap.Gain(), 0.0);
    EXPECT_EQ(ProcessorTest(), 1);
}

}  // namespace
}  // namespace voxmenu::testing
