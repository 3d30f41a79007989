// Start-up time and memory of a lesson with every window class there is.
// Run from the stage folder (pictures are read by relative paths), e.g.
//   cd build/default/stage
//   ORVENA_UNIT=tone:220 ORVENA_AUDIO=null QT_QPA_PLATFORM=offscreen
//     ../Exers/host/tests/host_benchmark
#include "host/ExerciseWindows.h"
#include "host/VoxSound.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Screen.h"
#include "platform/system/MessageService.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>
#include <unistd.h>

namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// ProcessorOpen + InitExers, the launcher's start, then the lesson's end.
void BM_OpenAndInitExers(benchmark::State& state) {
    forms::SetScreenSizeOverride(1920, 1080);
    platform::MessageRecorder quiet;
    for (auto _ : state) {
        ProcessorOpen();
        InitExers();
        state.PauseTiming();
        ProcessorClose();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndInitExers)->Unit(benchmark::kMillisecond)->Iterations(3);

// Resident memory with every window created and then put in its shown state
// at a 1920x1080 screen.
void BM_MemoryWithEveryWindow(benchmark::State& state) {
    forms::SetScreenSizeOverride(1920, 1080);
    platform::MessageRecorder quiet;
    auto& windows = vox::ExerciseWindows::Instance();
    auto& registry = forms::FormRegistry::Instance();
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        ProcessorOpen();
        InitExers();
        state.counters["rss_created_MB"] = ResidentMegabytes();
        int shown = 0;
        for (std::string_view name : vox::CreationOrder()) {
            if (QWidget* window = windows.Find(name)) {
                registry.Prepare(std::string(name), window);
                ++shown;
            }
        }
        QApplication::processEvents();
        state.counters["rss_shown_MB"] = ResidentMegabytes();
        state.counters["rss_before_MB"] = before;
        state.counters["windows"] = shown;
        ProcessorClose();
    }
}
BENCHMARK(BM_MemoryWithEveryWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

// While few exercise classes exist: the base window stands in for each of
// the 35 classes, created and shown the same way.
void BM_MemoryWithBaseWindowsInEverySlot(benchmark::State& state) {
    forms::SetScreenSizeOverride(1920, 1080);
    auto& registry = forms::FormRegistry::Instance();
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        std::vector<QWidget*> windows;
        for (size_t i = 0; i < vox::CreationOrder().size(); ++i)
            windows.push_back(registry.Create("TGameForm"));
        state.counters["rss_created_MB"] = ResidentMegabytes();
        for (QWidget* window : windows) {
            registry.Prepare("TGameForm", window);
            QApplication::processEvents();
            window->hide();  // one exercise is on screen at a time
        }
        QApplication::processEvents();
        state.counters["rss_before_MB"] = before;
        state.counters["rss_each_shown_once_MB"] = ResidentMegabytes();
        state.counters["windows"] = static_cast<double>(windows.size());
        for (QWidget* window : windows)
            delete window;
    }
}
BENCHMARK(BM_MemoryWithBaseWindowsInEverySlot)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
