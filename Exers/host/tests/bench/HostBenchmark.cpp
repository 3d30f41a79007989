// Start-up time, memory and CPU per thread of a lesson with every window
// class there is.
// Run from the stage folder with the pictures drawn (target assets), since
// pictures are read by relative paths, e.g.
//   cd build/default/stage
//   ORVENA_UNIT=tone:220 ORVENA_AUDIO=null QT_QPA_PLATFORM=offscreen
//     ../Exers/host/tests/host_benchmark
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "host/ExerciseCatalogue.h"
#include "host/ExerciseWindows.h"
#include "host/VoxSound.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Screen.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/system/MessageService.h"

namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Resident memory of one class's showing: while it is on screen and drawn,
// and what it left behind once closed.
struct ShowingMemory {
    double shownMB = 0;
    double keptMB = 0;
};

// Every exercise of the lesson opened through ProcessorCreateTest, drawn,
// left on screen for shownMs (measuring, as a child would run it; the
// windows that wait for Space get it) and closed again; peak rises to the
// largest resident memory seen while one is on screen. Returns how many were
// shown; byClass, when given, gets the figures of each class's showing.
int ShowEachExerciseOnce(double& peak, std::map<std::string, ShowingMemory>* byClass = nullptr,
                         int shownMs = 0) {
    auto& windows = vox::ExerciseWindows::Instance();
    int shown = 0;
    for (int32_t type = 0; type < vox::ExerciseCount(); ++type) {
        TGameForm* window = windows.ExerciseWindow(type);
        if (!window) continue;
        const double before = ResidentMegabytes();
        double whileShown = before;
        const bool startsOnSpace = (vox::ExerciseOfType(type)->keys & 1) != 0;
        std::optional<std::chrono::steady_clock::time_point> shownAt;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, window, [&, window] {
            if (!window->IsModal()) return;
            const auto now = std::chrono::steady_clock::now();
            if (!shownAt) {
                shownAt = now;
                if (startsOnSpace && shownMs > 0)
                    forms::SendVirtualKey(forms::kVkSpace, false, window);
            }
            window->repaint();
            whileShown = std::max(whileShown, ResidentMegabytes());
            peak = std::max(peak, whileShown);
            if (now - *shownAt >= std::chrono::milliseconds(shownMs))
                window->SpeedButtonExitClick();
        });
        answer.start();
        ProcessorCreateTest(type);
        // What the closed window gives up, it gives up by now.
        QApplication::processEvents();
        if (byClass)
            (*byClass)[std::string(vox::ExerciseOfType(type)->className)] = {
                whileShown - before, ResidentMegabytes() - before};
        ++shown;
    }
    return shown;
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
// estimate for when every exercise exists. Argument 2: milliseconds each
// stays on screen (0: closed once drawn; longer, its animation has run and
// the pictures it draws at every tick are kept).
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
        std::map<std::string, ShowingMemory> byClass;
        const int shown = ShowEachExerciseOnce(peak, state.range(0) == 0 ? &byClass : nullptr,
                                               static_cast<int>(state.range(1)));
        for (const auto& [name, memory] : byClass) {
            state.counters["shown_" + name + "_MB"] = memory.shownMB;
            state.counters["kept_" + name + "_MB"] = memory.keptMB;
        }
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
    ->ArgNames({"baseInEverySlot", "shownMs"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 3000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Soak: every exercise opened and closed again, cycle after cycle, in one
// lesson; resident memory after every 50 cycles (rss_after_<n>_MB) should
// stay flat. Argument: the number of cycles.
void BM_SoakEveryExercise(benchmark::State& state) {
    forms::SetScreenSizeOverride(1920, 1080);
    platform::MessageRecorder quiet;
    constexpr int kReportEvery = 50;
    for (auto _ : state) {
        ProcessorOpen();
        InitExers();
        double peak = 0;
        int windows = 0;
        for (int cycle = 1; cycle <= state.range(0); ++cycle) {
            windows = ShowEachExerciseOnce(peak);
            if (cycle % kReportEvery == 0)
                state.counters["rss_after_" + std::to_string(cycle) + "_MB"] = ResidentMegabytes();
        }
        state.counters["rss_peak_MB"] = peak;
        state.counters["windows"] = windows;
        ProcessorClose();
    }
}
BENCHMARK(BM_SoakEveryExercise)
    ->ArgName("cycles")
    ->Arg(300)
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

// CPU time (user + system, clock ticks) and context switches (each a
// wakeup or a preemption) of every thread of the process, by thread name
// (threads of one name added up; "UI" is the main thread, the driver's
// acquisition thread goes by the program's name).
struct ThreadUse {
    double ticks = 0;
    double switches = 0;
};

std::map<std::string, ThreadUse> ThreadsNow() {
    std::map<std::string, ThreadUse> use;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream statFile(task.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(statFile)), {});
        const auto open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        // The UI thread has the process's id; the driver's thread shares its name.
        const bool uiThread = task.path().filename() == std::to_string(getpid());
        const std::string name = uiThread ? "UI" : stat.substr(open + 1, close - open - 1);
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        double utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14) utime = std::stod(field);
            if (i == 15) stime = std::stod(field);
        }
        std::ifstream status(task.path() / "status");
        double switches = 0;
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos)
                switches += std::stod(line.substr(line.find(':') + 1));
        use[name].ticks += utime + stime;
        use[name].switches += switches;
    }
    return use;
}

// Per thread and for the whole process: per cent of one core and wakeups
// per second while `run` runs
// (`run`'s own time: an exercise may end before its time is up.)
template <class Run>
void CountThreadUse(benchmark::State& state, Run&& run) {
    const auto before = ThreadsNow();
    const auto start = std::chrono::steady_clock::now();
    run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto after = ThreadsNow();
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    double cpu = 0, wakeups = 0;
    for (const auto& [name, use] : after) {
        const auto was = before.find(name);
        const ThreadUse start = was == before.end() ? ThreadUse{} : was->second;
        const double threadCpu = (use.ticks - start.ticks) / ticksPerSecond / seconds * 100.0;
        const double threadWakeups = (use.switches - start.switches) / seconds;
        state.counters["cpu%_" + name] = threadCpu;
        state.counters["wakeups/s_" + name] = threadWakeups;
        cpu += threadCpu;
        wakeups += threadWakeups;
    }
    state.counters["cpu%_process"] = cpu;
    state.counters["wakeups/s_process"] = wakeups;
    state.counters["seconds"] = seconds;
}

// The lesson as VoxMenu holds it, with the unit of ORVENA_UNIT: 10 s in the
// menu (no exercise shown), then 10 s of one exercise (arguments: its type
// number, and the screen: 800 x 600 or 1920 x 1080) shown offscreen and
// measuring.
constexpr double kCpuSeconds = 10.0;
constexpr int kSpaceAfterMs = 200;

void BM_CpuPerThreadInTheMenu(benchmark::State& state) {
    platform::MessageRecorder quiet;
    for (auto _ : state) {
        ProcessorOpen();
        InitExers();
        CountThreadUse(state, [] {
            QEventLoop menu;
            QTimer::singleShot(static_cast<int>(kCpuSeconds * 1000), &menu, &QEventLoop::quit);
            menu.exec();
        });
        ProcessorClose();
    }
}
BENCHMARK(BM_CpuPerThreadInTheMenu)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CpuPerThreadDuringAnExercise(benchmark::State& state) {
    platform::MessageRecorder quiet;
    const auto type = static_cast<int32_t>(state.range(0));
    const vox::ExerciseEntry* row = vox::ExerciseOfType(type);
    state.SetLabel(std::string(row->className));
    const bool wide = state.range(1) == 1920;
    forms::SetScreenSizeOverride(wide ? 1920 : 800, wide ? 1080 : 600);
    for (auto _ : state) {
        ProcessorOpen();
        InitExers();
        TGameForm* window = vox::ExerciseWindows::Instance().ExerciseWindow(type);
        if (!window) {
            state.SkipWithError("no window of this type");
            break;
        }
        const bool startsOnSpace = (row->keys & 1) != 0;
        CountThreadUse(state, [window, type, startsOnSpace] {
            // Windows that wait for Space (the child's "go") get it once shown.
            if (startsOnSpace)
                QTimer::singleShot(kSpaceAfterMs, window, [window] {
                    if (window->isVisible()) forms::SendVirtualKey(forms::kVkSpace, false, window);
                });
            QTimer::singleShot(static_cast<int>(kCpuSeconds * 1000), Qt::PreciseTimer, window,
                               [window] {
                                   if (window->isVisible()) window->SpeedButtonExitClick();
                               });
            ProcessorCreateTest(type);
        });
        ProcessorClose();
    }
    forms::SetScreenSizeOverride(0, 0);
}
BENCHMARK(BM_CpuPerThreadDuringAnExercise)
    ->ArgNames({"type", "screen"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, vox::ExerciseCount() - 1, 1), {800, 1920}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Sound onset to the first loudness value a window receives, the whole road:
// the virtual unit's scripted source (0.8 s of silence, then 0.4 s of tone,
// over and over), the driver, the polling thread and the window's
// AddAmplitudeData, run through ProcessorCreateTest. "rise": the first value
// above the floor; "loud": the first above -30 dB; milliseconds from the
// onset, median and 95th percentile. Argument: the number of onsets.
using Clock = std::chrono::steady_clock;

class TOnsetWindow : public TGameForm {
public:
    struct Arrival {
        double dB;
        Clock::time_point at;
    };
    // Measures for `seconds` instead of showing itself.
    void RunExercise(int32_t, int16_t, const std::string&) override {
        const auto before = Clock::now();
        StartMeasuring();
        scanStart = before + (Clock::now() - before) / 2;
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        StopMeasuring();
    }
    // Polling thread.
    bool OnPollingLoudnessBatch(const double* values, int32_t count) override {
        const Clock::time_point now = Clock::now();
        const std::lock_guard lock(mutex);
        for (int32_t i = 0; i < count; ++i) arrivals.push_back({values[i], now});
        return false;
    }

    double seconds = 0;
    Clock::time_point scanStart;
    std::mutex mutex;
    std::vector<Arrival> arrivals;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

void BM_OnsetToLoudnessThroughThePollingThread(benchmark::State& state) {
    constexpr uint64_t kSilenceSamples = 18750;  // 0.8 s
    constexpr uint64_t kCycleSamples = 28125;    // 0.8 s silence + 0.4 s tone
    constexpr uint64_t kBatch = 1280;
    constexpr double kSampleRate = 23437.5;
    constexpr int32_t kWindmill = 17;
    const std::string unitBefore = std::getenv("ORVENA_UNIT") ? std::getenv("ORVENA_UNIT") : "";
    setenv("ORVENA_UNIT", "script:silence 0.8 s; tone 300 Hz -10 dB 0.4 s; loop", 1);
    platform::MessageRecorder quiet;
    auto& windows = vox::ExerciseWindows::Instance();
    TOnsetWindow* window = nullptr;
    windows.SetCreator([&window](const std::string& name) -> QWidget* {
        if (name != "TWindmillGameForm") return nullptr;
        return window = TGameForm::Create<TOnsetWindow>();
    });
    const int onsets = static_cast<int>(state.range(0));
    std::vector<double> rise, loud;
    for (auto _ : state) {
        ProcessorOpen();
        InitExers();
        window->seconds = (kSilenceSamples + onsets * kCycleSamples) / kSampleRate + 0.3;
        ProcessorCreateTest(kWindmill);
        const auto onsetAt = [&](int k) {
            return window->scanStart +
                   std::chrono::nanoseconds(static_cast<int64_t>(
                       (kSilenceSamples + k * kCycleSamples) * 1e9 / kSampleRate));
        };
        // Value i covers samples i * 1280 .. (i + 1) * 1280 of the scan.
        int k = 0;
        bool risen = false;
        for (size_t i = 0; i < window->arrivals.size() && k < onsets; ++i) {
            const auto& [dB, at] = window->arrivals[i];
            if ((i + 1) * kBatch <= kSilenceSamples + k * kCycleSamples) continue;
            const double ms = std::chrono::duration<double, std::milli>(at - onsetAt(k)).count();
            if (!risen && dB > -59.0) {
                rise.push_back(ms);
                risen = true;
            }
            if (dB > -30.0) {
                loud.push_back(ms);
                risen = false;
                ++k;
            }
        }
        ProcessorClose();
    }
    state.counters["rise_median_ms"] = Percentile(rise, 0.5);
    state.counters["rise_p95_ms"] = Percentile(rise, 0.95);
    state.counters["loud_median_ms"] = Percentile(loud, 0.5);
    state.counters["loud_p95_ms"] = Percentile(loud, 0.95);
    state.counters["onsets"] = static_cast<double>(loud.size());
    windows.SetCreator({});
    setenv("ORVENA_UNIT", unitBefore.c_str(), 1);
}
BENCHMARK(BM_OnsetToLoudnessThroughThePollingThread)
    ->Arg(40)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vox::ShowWindowsWithCatalogueWords();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
