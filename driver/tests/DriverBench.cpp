// Cost of the acquisition thread's work per batch, and how many seconds of
// signal one CPU second handles ("realtime" counter, higher is better).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Measures.h"
#include "Pitch.h"
#include "PrecisePitch.h"
#include "SampleRing.h"
#include "Signals.h"
#include "Spectrum.h"
#include "StreamDecoder.h"
#include "Transform.h"
#include "ValueRing.h"

namespace {

using namespace driver;

constexpr double kRate = 23437.5;

void SetRealTimeFactor(benchmark::State& state, double samplesPerIteration) {
    state.counters["realtime"] = benchmark::Counter(samplesPerIteration / kRate,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

struct Pipeline {
    Pipeline() : measures(adcRing, transform, MeasureOutputs{amplitude, freq, f0, spectrum}) {
        transform.Create();
    }
    void Push(const std::vector<int16_t>& signal, size_t& cursor) {
        for (uint32_t n = 0; n < Measures::kBatch; ++n) {
            adcRing.Push(signal[cursor++ % signal.size()]);
        }
    }
    SampleRing adcRing;
    ValueRing amplitude, freq, f0;
    Spectrum spectrum;
    Transform transform;
    Measures measures;
};

// A vowel, or for range = 1 noise: the precise estimator's dearest case.
std::vector<int16_t> BenchSignal(int64_t range) {
    return range == 1 ? driver::testing::Noise(23437, -4000, 4000, 3)
                      : driver::testing::Vowel(23437, 210.0, 9000);
}

// One 1280-sample batch; range(0) = 1 for the batch that ends a pitch window,
// range(1) = 1 with the precise pitch estimator, range(2) = 1 on noise.
void BM_ComputeMeasures(benchmark::State& state) {
    const bool withPitch = state.range(0) == 1;
    auto pipeline = std::make_unique<Pipeline>();
    if (state.range(1) == 1) pipeline->measures.SetPitchMethod(PitchMethod::Precise);
    const auto signal = BenchSignal(state.range(2));
    size_t cursor = 0;
    int batches = 0;
    double sink[16];
    for (auto _ : state) {
        state.PauseTiming();
        if ((batches % 2 == 1) != withPitch) {
            pipeline->Push(signal, cursor);
            pipeline->measures.ComputeMeasures();
            ++batches;
        }
        pipeline->Push(signal, cursor);
        state.ResumeTiming();
        pipeline->measures.ComputeMeasures();
        ++batches;
        state.PauseTiming();
        pipeline->amplitude.Read(sink, 16);
        pipeline->freq.Read(sink, 16);
        pipeline->f0.Read(sink, 16);
        state.ResumeTiming();
    }
    SetRealTimeFactor(state, Measures::kBatch);
}
BENCHMARK(BM_ComputeMeasures)
    ->ArgNames({"pitch", "precise", "noise"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 1})
    ->Args({1, 1, 1});

// Two batches back to back, as the thread runs them: the steady cost.
void BM_ComputeMeasuresSteady(benchmark::State& state) {
    auto pipeline = std::make_unique<Pipeline>();
    const auto signal = driver::testing::Vowel(23437, 210.0, 9000);
    size_t cursor = 0;
    double sink[16];
    for (auto _ : state) {
        for (int batch = 0; batch < 2; ++batch) {
            pipeline->Push(signal, cursor);
            pipeline->measures.ComputeMeasures();
        }
        pipeline->amplitude.Read(sink, 16);
        pipeline->freq.Read(sink, 16);
        pipeline->f0.Read(sink, 16);
    }
    SetRealTimeFactor(state, 2 * Measures::kBatch);
}
BENCHMARK(BM_ComputeMeasuresSteady);

void BM_PitchFromWindow(benchmark::State& state) {
    const auto window = driver::testing::Vowel(kPitchWindow, 210.0, 9000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PitchFromWindow(window.data()));
    }
    SetRealTimeFactor(state, kPitchWindow);
}
BENCHMARK(BM_PitchFromWindow);

// The precise estimator the teacher may choose instead of the rule.
void BM_PrecisePitchFromWindow(benchmark::State& state) {
    const auto window = driver::testing::Vowel(kPitchWindow, 210.0, 9000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(driver::PrecisePitchFromWindow(window.data()));
    }
    SetRealTimeFactor(state, kPitchWindow);
}
BENCHMARK(BM_PrecisePitchFromWindow);

// The literal form, one Correlation per lag, for comparison.
void BM_PitchFromWindowLiteral(benchmark::State& state) {
    const auto window = driver::testing::Vowel(kPitchWindow, 210.0, 9000);
    double r[kLags];
    for (auto _ : state) {
        for (int i = 0; i < kLags; ++i) {
            r[i] = Correlation(window.data(), window.data() + kMinLag + i, kCorrelationSpan);
        }
        benchmark::DoNotOptimize(PickPitch(r));
    }
    SetRealTimeFactor(state, kPitchWindow);
}
BENCHMARK(BM_PitchFromWindowLiteral);

// Decoding one 2048-byte read (682 frames and 2 bytes of the next).
void BM_DecodeFrames(benchmark::State& state) {
    auto ring = std::make_unique<SampleRing>();
    const auto signal = driver::testing::Vowel(683, 210.0, 9000);
    std::vector<uint8_t> bytes;
    for (int16_t v : signal) {
        bytes.insert(bytes.end(), {StreamDecoder::kSync, static_cast<uint8_t>(v & 0xFF),
                                   static_cast<uint8_t>(v >> 8)});
    }
    bytes.resize(StreamDecoder::kReadSize);
    uint32_t consumed = 0;
    for (auto _ : state) {
        consumed = StreamDecoder::DecodeFrames(bytes.data(), StreamDecoder::kReadSize, *ring);
        benchmark::DoNotOptimize(consumed);
    }
    SetRealTimeFactor(state, consumed / 3.0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * StreamDecoder::kReadSize);
}
BENCHMARK(BM_DecodeFrames);

}  // namespace
