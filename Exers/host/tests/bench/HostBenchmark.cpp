// Start-up time and memory of a lesson with every window class there is.
// Run from the stage folder with the pictures drawn (target assets), since
// pictures are read by relative paths, e.g.
//   cd build/default/stage
//   ORVENA_UNIT=tone:220 ORVENA_AUDIO=null QT_QPA_PLATFORM=offscreen
//     ../Exers/host/tests/host_benchmark
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <vector>

#include "framework/GameForm.h"
#include "host/ExerciseCatalogue.h"
#include "host/ExerciseWindows.h"
#include "host/VoxSound.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Screen.h"
#include "platform/system/MessageService.h"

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

// A lesson at a 1920x1080 screen: resident memory once every window exists,
// the largest while an exercise is on screen and drawn, and after every
// exercise was run once through ProcessorCreateTest and closed again.
// rss_shown_once_trimmed_MB is the same after the allocator gave its free
// memory back, which tells live memory from memory kept for reuse.
// Argument 1: the base window stands in for every class of the lesson, an
// estimate for when every exercise exists.
void BM_MemoryEachExerciseShownOnce(benchmark::State& state) {
    forms::SetScreenSizeOverride(1920, 1080);
    platform::MessageRecorder quiet;
    auto& windows = vox::ExerciseWindows::Instance();
    if (state.range(0) == 1)
        windows.SetCreator([](const std::string&) {
            return static_cast<QWidget*>(TGameForm::Create<TGameForm>());
        });
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        ProcessorOpen();
        InitExers();
        const double created = ResidentMegabytes();
        double peak = created;
        int shown = 0;
        for (int32_t type = 0; type < vox::kExerciseCount; ++type) {
            TGameForm* window = windows.ExerciseWindow(type);
            if (!window) continue;
            QTimer answer;
            answer.setInterval(10);
            QObject::connect(&answer, &QTimer::timeout, window, [&, window] {
                if (!window->IsModal()) return;
                window->repaint();
                peak = std::max(peak, ResidentMegabytes());
                window->SpeedButtonExitClick();
            });
            answer.start();
            ProcessorCreateTest(type);
            ++shown;
        }
        QApplication::processEvents();
        state.counters["rss_before_MB"] = before;
        state.counters["rss_created_MB"] = created;
        state.counters["rss_peak_one_shown_MB"] = peak;
        state.counters["rss_shown_once_MB"] = ResidentMegabytes();
        malloc_trim(0);
        state.counters["rss_shown_once_trimmed_MB"] = ResidentMegabytes();
        state.counters["windows"] = shown;
        ProcessorClose();
    }
    windows.SetCreator({});
}
BENCHMARK(BM_MemoryEachExerciseShownOnce)
    ->ArgName("baseInEverySlot")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Worst case: every window created and then put in its shown state at once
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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vox::ShowWindowsWithCatalogueWords();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
