// Voice -> picture delay of the helicopter through the real chain: the
// virtual unit sings notes separated by silence, the driver measures, the
// polling thread hands the pitch to the window, and the game timer draws.
// For each sung onset it times the first height the polling thread placed
// (pitch_placed), the first frame that shows a new height (picture) and the
// paint that puts that frame on the window (painted), all from the onset's
// moment in the unit's stream.
//
// Run from the stage folder (pictures are read by relative paths), e.g.
//   cd build/default/stage
//   QT_QPA_PLATFORM=offscreen ../Exers/voice/tests/pitch_delay_benchmark
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <vector>

#include "host/ExerciseWindows.h"
#include "host/VoxSound.h"
#include "platform/forms/Image.h"
#include "platform/forms/Screen.h"
#include "platform/system/MessageService.h"
#include "voice/HelicopterGameForm.h"

namespace {

using Clock = std::chrono::steady_clock;

// Two notes that put the helicopter at two heights, each after a silence
// the helicopter ignores (it holds its height): every onset moves it.
constexpr const char* kScript =
    "silence 0.7 s; vowel 300 Hz а -10 dB 0.8 s; silence 0.7 s; vowel 500 Hz а -10 dB 0.8 s; "
    "loop";
constexpr double kFirstOnset = 0.7;
constexpr double kOnsetEvery = 1.5;
constexpr int kMaxChanges = 4096;

double MillisecondsSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The helicopter with the moments of its height changes: placed by the
// polling thread, drawn by the game timer.
class TimedHelicopter : public THelicopterGameForm {
public:
    TimedHelicopter() { ImagePrimaryTop->installEventFilter(this); }

    Clock::time_point scanAsked;
    std::vector<Clock::time_point> drawn;    // UI thread
    std::vector<Clock::time_point> painted;  // UI thread

    // Polling thread writes, the UI thread reads after the lesson.
    std::array<Clock::time_point, kMaxChanges> placed{};
    std::atomic<int> placedCount{0};

protected:
    void StartShowing() override {
        scanAsked = Clock::now();
        THelicopterGameForm::StartShowing();
    }
    void PlacePitch(double pitch) override {
        const int before = VehicleY();
        THelicopterGameForm::PlacePitch(pitch);
        const int n = placedCount.load(std::memory_order_relaxed);
        if (VehicleY() != before && n < kMaxChanges) {
            placed[n] = Clock::now();
            placedCount.store(n + 1, std::memory_order_release);
        }
    }
    void DrawPitchPicture() override {
        if (VehicleY() != lastDrawn) {
            lastDrawn = VehicleY();
            drawn.push_back(Clock::now());
            paintDue = true;
        }
        THelicopterGameForm::DrawPitchPicture();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (paintDue && event->type() == QEvent::Paint) {
            paintDue = false;
            painted.push_back(Clock::now());
        }
        return THelicopterGameForm::eventFilter(watched, event);
    }

private:
    int lastDrawn = -1;
    bool paintDue = false;
};

// The first change after each onset (before the next one), in ms after it.
std::vector<double> DelaysAfterOnsets(const std::vector<Clock::time_point>& changes,
                                      Clock::time_point streamStart, int onsets) {
    std::vector<double> delays;
    for (int k = 0; k < onsets; ++k) {
        const double onset = (kFirstOnset + k * kOnsetEvery) * 1000.0;
        for (const Clock::time_point& at : changes) {
            const double ms = MillisecondsSince(streamStart, at) - onset;
            if (ms < 0) continue;
            if (ms < kOnsetEvery * 1000.0) delays.push_back(ms);
            break;
        }
    }
    return delays;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void Report(benchmark::State& state, const char* name, const std::vector<double>& delays) {
    state.counters[std::string(name) + "_median_ms"] = Percentile(delays, 0.5);
    state.counters[std::string(name) + "_p95_ms"] = Percentile(delays, 0.95);
    state.counters[std::string(name) + "_min_ms"] = Percentile(delays, 0.0);
    state.counters[std::string(name) + "_max_ms"] = Percentile(delays, 1.0);
}

// Argument: how many onsets the helicopter hears.
void BM_HelicopterVoiceToPicture(benchmark::State& state) {
    const int onsets = static_cast<int>(state.range(0));
    setenv("ORVENA_UNIT", (std::string("script:") + kScript).c_str(), 1);
    setenv("ORVENA_AUDIO", "null", 1);
    forms::SetScreenSizeOverride(1024, 768);
    platform::MessageRecorder quiet;
    TimedHelicopter* heli = nullptr;
    vox::ExerciseWindows::Instance().SetCreator([&heli](const std::string& name) -> QWidget* {
        if (name != "THelicopterGameForm") return nullptr;
        heli = TGameForm::Create<TimedHelicopter>();
        return heli;
    });
    for (auto _ : state) {
        if (ProcessorOpen() != 1) {
            state.SkipWithError("the virtual unit did not open");
            break;
        }
        InitExers();
        if (!heli) {
            state.SkipWithError("no helicopter");
            break;
        }
        const int lessonMs = static_cast<int>((kFirstOnset + onsets * kOnsetEvery) * 1000.0);
        QTimer close;
        close.setInterval(20);
        QObject::connect(&close, &QTimer::timeout, heli, [&] {
            if (heli->IsModal() && MillisecondsSince(heli->scanAsked, Clock::now()) > lessonMs)
                heli->SpeedButtonExitClick();
        });
        close.start();
        ProcessorCreateTest(24);  // returns once the window has closed
        close.stop();

        const std::vector<Clock::time_point> placed(
            heli->placed.begin(), heli->placed.begin() + heli->placedCount.load());
        const std::vector<double> toPlaced = DelaysAfterOnsets(placed, heli->scanAsked, onsets);
        const std::vector<double> toPicture =
            DelaysAfterOnsets(heli->drawn, heli->scanAsked, onsets);
        Report(state, "pitch_placed", toPlaced);
        Report(state, "picture", toPicture);
        Report(state, "painted", DelaysAfterOnsets(heli->painted, heli->scanAsked, onsets));
        state.counters["onsets_seen"] = static_cast<double>(toPicture.size());
        ProcessorClose();
        heli = nullptr;
    }
    vox::ExerciseWindows::Instance().SetCreator({});
}
BENCHMARK(BM_HelicopterVoiceToPicture)
    ->ArgName("onsets")
    ->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
