#include "support/LoudnessLesson.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <stdlib.h>

#include <QTimer>

#include "host/ExerciseWindows.h"
#include "host/HostState.h"
#include "host/StatisticsStore.h"
#include "host/VoxSound.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Screen.h"

void LoudnessLesson::TearDown() {
    ProcessorClose();
    vox::ExerciseWindows::Instance().SetCreator({});
    vox::currentType = 0;
    unsetenv("ORVENA_UNIT");
    LoudnessFixture::TearDown();
}

bool LoudnessLesson::Open(const std::string& script, const std::string& className) {
    // Only this exercise's window: the lesson needs no other.
    return Open(script,
                [this, className](const std::string& name) -> QWidget* {
                    if (name != className) return nullptr;
                    window_ = forms::FormRegistry::Instance().Create(name);
                    return window_;
                }) &&
           window_ != nullptr;
}

bool LoudnessLesson::Open(const std::string& script, Creator creator) {
    InstallReportProgram();
    SetStatSettings(true);
    return OpenUnit(script, std::move(creator));
}

bool LoudnessLesson::OpenUnit(const std::string& script, Creator creator) {
    setenv("ORVENA_UNIT", ("script:" + script).c_str(), 1);
    setenv("ORVENA_AUDIO", "null", 1);
    forms::SetScreenSizeOverride(800, 600);  // the design grid: positions as written
    vox::ExerciseWindows::Instance().SetCreator(std::move(creator));
    if (ProcessorOpen() != 1) return false;
    messages.Clear();  // the sound card's own message, if any
    InitExers();
    return true;
}

void LoudnessLesson::RunType(int32_t type, std::function<void(double)> sample,
                             std::vector<Action> actions) {
    // The script plays from the unit's first scan, so the lesson's clock starts
    // when the window starts measuring: a slow first showing on a busy machine
    // then cannot shift the breaths against the actions.
    QElapsedTimer clock;
    QTimer sampler;
    sampler.setInterval(20);
    QObject::connect(&sampler, &QTimer::timeout, [&] { sample(clock.elapsed() / 1000.0); });
    QTimer starter;
    starter.setInterval(1);
    QObject::connect(&starter, &QTimer::timeout, [&] {
        if (!vox::measuring) return;
        starter.stop();
        clock.start();
        sampler.start();
        for (Action& action : actions)
            QTimer::singleShot(static_cast<int>(action.seconds * 1000), &starter, action.run);
    });
    starter.start();
    EXPECT_EQ(ProcessorCreateTest(type), 1);  // returns once the window has closed
    sampler.stop();
    starter.stop();
}

std::vector<std::string> LoudnessLesson::Rows() const { return StoredRows(); }
