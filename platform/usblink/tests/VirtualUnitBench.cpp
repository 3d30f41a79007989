// Latency from a step in the virtual unit's source (silence to tone) to the
// first loudness value above -30 dB readable through ReadAmplitudeData, and
// the CPU the unit's stream thread takes while streaming.
//
// The batch rule alone makes a delay: a value covers 1280 samples, and as
// the mean of ten block levels it passes -30 dB only in a batch whose last
// seven or more blocks hold tone. "extra" is the time from when the last
// sample of the detecting batch was due until the value was readable: what
// pacing, the link and the driver's polling add.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CaptureResampler.h"
#include "OrvenaSoundProcessor.h"
#include "UnitStream.h"
#include "VirtualDevice.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t kSilenceSamples = 18750;  // 0.8 s
constexpr uint64_t kCycleSamples = 28125;    // 0.8 s silence + 0.4 s tone
constexpr uint64_t kBatch = 1280;

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

// CPU seconds used so far by this process's threads named `name`.
double ThreadCpuSeconds(const std::string& name) {
    double seconds = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    while (dirent* entry = readdir(tasks)) {
        const std::string dir = std::string("/proc/self/task/") + entry->d_name;
        std::string comm;
        std::getline(std::ifstream(dir + "/comm"), comm);
        if (comm != name) continue;
        std::string stat;
        std::getline(std::ifstream(dir + "/stat"), stat);
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        double utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14) utime = std::stod(field);
            if (i == 15) stime = std::stod(field);
        }
        seconds += (utime + stime) / sysconf(_SC_CLK_TCK);
    }
    closedir(tasks);
    return seconds;
}

// Delays of one kind of detection, in milliseconds.
struct Delays {
    std::vector<double> total, extra;
    void Add(Clock::duration sinceStep, Clock::duration sinceIdeal) {
        total.push_back(std::chrono::duration<double, std::milli>(sinceStep).count());
        extra.push_back(std::chrono::duration<double, std::milli>(sinceIdeal).count());
    }
    void Report(benchmark::State& state, const std::string& name) const {
        state.counters[name + "_median_ms"] = Percentile(total, 0.5);
        state.counters[name + "_p95_ms"] = Percentile(total, 0.95);
        state.counters[name + "_extra_median_ms"] = Percentile(extra, 0.5);
        state.counters[name + "_extra_p95_ms"] = Percentile(extra, 0.95);
    }
};

void BM_StepToLoudnessLatency(benchmark::State& state) {
    setenv("ORVENA_UNIT", "script:silence 0.8 s; tone 300 Hz -10 dB 0.4 s; loop", 1);
    if (Open() != 1) {
        state.SkipWithError("the virtual unit did not open");
        return;
    }
    // "rise": the first value above the floor (the batch that holds the
    // step); "loud": the first above -30 dB.
    Delays rise, loud;
    double cpuShare = 0;
    for (auto _ : state) {
        const auto beforeScan = Clock::now();
        StartScan();
        const auto scanStart = beforeScan + (Clock::now() - beforeScan) / 2;
        const auto at = [&](uint64_t sample) {
            return scanStart + std::chrono::nanoseconds(
                                   static_cast<int64_t>(sample * 1e9 / usblink::kUnitSampleRate));
        };
        const double cpuStart = ThreadCpuSeconds(usblink::VirtualDevice::kStreamThreadName);
        const int steps = static_cast<int>(state.range(0));
        uint64_t index = 0;  // values since the scan started, one per batch
        int step = 0;
        bool risen = false;
        double buffer[64];
        while (step < steps) {
            uint32_t count = 0;
            ReadAmplitudeData(buffer, 64, &count);
            const auto now = Clock::now();
            for (uint32_t i = 0; i < count && step < steps; ++i, ++index) {
                const uint64_t batchEnd = (index + 1) * kBatch;
                const uint64_t stepSample = kSilenceSamples + kCycleSamples * step;
                if (batchEnd <= stepSample) continue;
                if (!risen && buffer[i] > -59.0) {
                    rise.Add(now - at(stepSample), now - at(batchEnd));
                    risen = true;
                }
                if (buffer[i] > -30.0) {
                    loud.Add(now - at(stepSample), now - at(batchEnd));
                    risen = false;
                    ++step;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double streamed = std::chrono::duration<double>(Clock::now() - scanStart).count();
        cpuShare =
            (ThreadCpuSeconds(usblink::VirtualDevice::kStreamThreadName) - cpuStart) / streamed;
        StopScan();
    }
    Close();
    rise.Report(state, "rise");
    loud.Report(state, "loud");
    state.counters["unit_thread_cpu_pct"] = 100 * cpuShare;
}
BENCHMARK(BM_StepToLoudnessLatency)
    ->Arg(40)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

// The microphone path's own work: one second of 48 kHz capture in 10 ms
// buffers, mixed, queued and resampled. Time per iteration over 1 s is the
// share of a core it takes.
void BM_CaptureResamplingOneSecond(benchmark::State& state) {
    const double rate = static_cast<double>(state.range(0));
    const size_t buffer = static_cast<size_t>(rate / 100);
    std::vector<float> frames(buffer * 2);
    for (size_t i = 0; i < buffer; ++i)
        frames[2 * i] = frames[2 * i + 1] = 0.3f * std::sin(2 * std::numbers::pi * 440 * i / rate);
    usblink::CaptureResampler resampler(rate);
    std::vector<int16_t> out;
    out.reserve(30000);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            resampler.OnCapture(frames.data(), buffer, 2);
            resampler.Drain(out);
        }
        benchmark::DoNotOptimize(out.data());
        out.clear();
    }
}
BENCHMARK(BM_CaptureResamplingOneSecond)->Arg(48000)->Arg(44100)->Unit(benchmark::kMillisecond);
