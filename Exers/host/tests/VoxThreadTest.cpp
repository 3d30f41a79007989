// The polling thread reads the driver only while the unit is open and an
// exercise measures, and stops calling windows once it has been waited for.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "host/ExerciseWindows.h"
#include "host/HostLessonServices.h"
#include "host/HostState.h"
#include "host/VoxThread.h"
#include "support/RecordingGameForm.h"
#include "support/ScriptedMeasureSource.h"

namespace {

using hosttest::RecordingGameForm;
using hosttest::ScriptedMeasureSource;
using namespace std::chrono_literals;

constexpr int32_t kWindmill = 17;
// Long enough for the thread to have read, had it been going to.
constexpr auto kAWhile = 60ms;

class VoxThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& windows = vox::ExerciseWindows::Instance();
        windows.SetCreator([this](const std::string& name) -> QWidget* {
            if (name != windowClass) return nullptr;
            window = TGameForm::Create<RecordingGameForm>();
            return window;
        });
        windows.CreateAll();
        vox::currentType = kWindmill;
    }
    void TearDown() override {
        thread.reset();
        vox::unitOpen = false;
        vox::measuring = false;
        vox::ExerciseWindows::Instance().DestroyAll();
        vox::ExerciseWindows::Instance().SetCreator({});
    }
    void Start(hosttest::PendingCounts pending = {}) {
        thread = std::make_unique<vox::VoxThread>(
            std::make_unique<ScriptedMeasureSource>(window->log, std::move(pending)));
    }
    // Waits until the log holds a line, as the thread runs on its own. The
    // bound is generous: on a loaded machine the thread may wait long for a core.
    template <class Done>
    bool WaitFor(Done&& done) {
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < giveUp) {
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    bool WaitForLine(const std::string& line) {
        return WaitFor([&] {
            const auto lines = window->log.Lines();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
    }

    // Puts the recording window in the row of another class.
    void MoveWindowTo(const char* className) {
        vox::ExerciseWindows::Instance().DestroyAll();
        windowClass = className;
        vox::ExerciseWindows::Instance().CreateAll();
    }

    std::string windowClass = "TWindmillGameForm";
    RecordingGameForm* window = nullptr;
    std::unique_ptr<vox::VoxThread> thread;
};

TEST_F(VoxThreadTest, IdlesUnlessTheUnitIsOpenAndMeasuring) {
    const std::pair<bool, bool> idleStates[] = {{false, false}, {true, false}, {false, true}};
    for (auto [open, measuring] : idleStates) {
        vox::unitOpen = open;
        vox::measuring = measuring;
        Start({.amplitude = {1}});
        std::this_thread::sleep_for(kAWhile);
        thread.reset();
        EXPECT_EQ(window->log.Size(), 0u) << "open " << open << " measuring " << measuring;
    }
}

TEST_F(VoxThreadTest, AnIdleThreadWakesWhenMeasuringStartsAndEndsWhenAsked) {
    // Asleep in the menu, the thread reads as soon as an exercise measures,
    // again after measuring stopped and started, and ends while asleep.
    vox::unitOpen = true;
    Start({.amplitude = {1}});
    std::this_thread::sleep_for(kAWhile);
    EXPECT_EQ(window->log.Size(), 0u);
    vox::measuring = true;
    ASSERT_TRUE(WaitForLine("Amplitude:1"));
    vox::measuring = false;
    std::this_thread::sleep_for(kAWhile);
    const size_t whileIdle = window->log.Size();
    std::this_thread::sleep_for(kAWhile);
    EXPECT_EQ(window->log.Size(), whileIdle);
    vox::measuring = true;
    EXPECT_TRUE(WaitFor([&] { return window->log.Size() > whileIdle; }));
    vox::measuring = false;
    std::this_thread::sleep_for(kAWhile);
    thread.reset();
}

TEST_F(VoxThreadTest, NoReadAfterThePassInWhichMeasuringStopped) {
    // Type 24 reads pitch, then loudness. The window stops measuring during
    // the first read of the second pass: that pass ends, no other begins.
    MoveWindowTo("THelicopterGameForm");
    vox::currentType = 24;
    vox::unitOpen = true;
    vox::measuring = true;
    auto source = std::make_unique<ScriptedMeasureSource>(
        window->log, hosttest::PendingCounts{.amplitude = {2, 3}});
    source->onRead = [](int n) {
        if (n == 3) vox::measuring = false;
    };
    thread = std::make_unique<vox::VoxThread>(std::move(source));
    ASSERT_TRUE(WaitForLine("Amplitude:3"));
    std::this_thread::sleep_for(kAWhile);
    thread.reset();
    EXPECT_EQ(window->log.Lines(),
              (std::vector<std::string>{"read:F0", "read:Amplitude", "Amplitude:2", "read:F0",
                                        "read:Amplitude", "Amplitude:3"}));
}

TEST_F(VoxThreadTest, StoppingTheScanWaitsForThePassUnderWay) {
    // The stopped window resets what its operations write (a pitch ring):
    // the pass that was reading when the scan stopped has ended by then.
    vox::unitOpen = true;
    vox::measuring = true;
    std::atomic<bool> reading{false};
    auto source = std::make_unique<ScriptedMeasureSource>(
        window->log, hosttest::PendingCounts{.amplitude = {5}});
    source->onRead = [&reading](int) {
        reading = true;
        std::this_thread::sleep_for(200ms);
    };
    thread = std::make_unique<vox::VoxThread>(std::move(source));
    while (!reading) std::this_thread::sleep_for(1ms);
    vox::HostLessonServices().StopScan();
    const auto lines = window->log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Amplitude:5"), lines.end());
    std::this_thread::sleep_for(kAWhile);
    EXPECT_EQ(window->log.Size(), lines.size()) << "no pass after the stop";
}

TEST_F(VoxThreadTest, BatchesAfterEmptyPassesArriveAllAndInOrder) {
    // Empty reads (0) make the thread pause between passes; what comes
    // after each pause is still handed on, once and in order.
    vox::unitOpen = true;
    vox::measuring = true;
    Start({.amplitude = {0, 0, 4, 0, 1, 0, 0, 0, 7, 2}});
    ASSERT_TRUE(WaitForLine("Amplitude:2"));
    thread.reset();
    std::vector<std::string> delivered;
    for (const std::string& line : window->log.Lines())
        if (line.rfind("Amplitude:", 0) == 0) delivered.push_back(line);
    EXPECT_EQ(delivered, (std::vector<std::string>{"Amplitude:4", "Amplitude:1", "Amplitude:7",
                                                   "Amplitude:2"}));
}

TEST_F(VoxThreadTest, APuzzleTypeSpinsWithoutReading) {
    // Type 0 is the matroska: its window exists and takes no measures.
    MoveWindowTo("TMatroskaGameForm");
    vox::currentType = 0;
    vox::unitOpen = true;
    vox::measuring = true;
    Start({.amplitude = {1}});
    std::this_thread::sleep_for(kAWhile);
    thread.reset();
    EXPECT_EQ(window->log.Size(), 0u);
}

TEST_F(VoxThreadTest, AfterWaitForTheWindowHearsNothingMore) {
    vox::unitOpen = true;
    vox::measuring = true;
    Start();
    ASSERT_TRUE(WaitForLine("read:Amplitude"));
    thread->Terminate();
    thread->WaitFor();
    const size_t last = window->log.Size();
    std::this_thread::sleep_for(kAWhile);
    EXPECT_EQ(window->log.Size(), last);
}

}  // namespace
