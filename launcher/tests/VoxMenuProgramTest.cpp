// VoxMenu as a program, and the launcher over the real exercise library on
// the virtual unit.
#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include "ClickLabel.h"
#include "Form1.h"
#include "UnitCheck.h"
#include "VoxSoundHost.h"
#include "host/VoxSound.h"
#include "platform/system/NamedSync.h"
#include "support/FormFixture.h"
#include "support/HandoverTurn.h"
#include "support/LauncherFolder.h"

namespace voxmenu::testing {
namespace {

using ::testing::HasSubstr;

struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    std::string errors;
};

// VoxMenu in the folder, its message boxes printed to standard error.
ProgramRun RunVoxMenu(const LauncherFolder& folder, const QString& unit,
                      const QString& version = {}) {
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

TEST(VoxMenuProgramTest, SecondLauncherEndsAtOnce) {
    LauncherFolder folder;  // its XDG_RUNTIME_DIR is the program's too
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
    VoxMenuOnVirtualUnitTest() {
        setenv("ORVENA_UNIT", "tone:220", 1);
        setenv("ORVENA_AUDIO", "null", 1);  // no sound card here
        folder.WriteSettings("splash=off\nusestat=off\n");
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
    unsetenv("ORVENA_RASDEMO");
    EXPECT_EQ(ProcessorTest(), 1);
    EXPECT_THAT(MessageTexts(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace voxmenu::testing
