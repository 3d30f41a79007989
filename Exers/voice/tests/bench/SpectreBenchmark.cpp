// Cost of one spectrum handed to the spectre: the polling thread hands one on
// every pass of its loop (about every millisecond while nothing new arrives).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <memory>
#include <random>

#include "voice/SpectreGameForm.h"
#include "voice/SpectrumHistory.h"

namespace {

std::array<double, 65> SomeSpectrum() {
    std::array<double, 65> spectrum;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> db(-80.0, 0.0);
    for (double& v : spectrum) v = db(random);
    return spectrum;
}

// The history with its running sums, as the spectre keeps it.
void BM_SpectrumHistoryAdd(benchmark::State& state) {
    voice::SpectrumHistory history;
    const auto spectrum = SomeSpectrum();
    for (auto _ : state) {
        history.Add(spectrum);
        benchmark::DoNotOptimize(history.Mean(0));
    }
}
BENCHMARK(BM_SpectrumHistoryAdd);

// The whole hand-off of the window: the history and the means it publishes.
void BM_SpectreAddSpectre(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "voice_benchmark";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    std::unique_ptr<TSpectreGameForm> form(TGameForm::Create<TSpectreGameForm>());
    const auto spectrum = SomeSpectrum();
    for (auto _ : state) form->AddSpectre(spectrum.data(), 65);
}
BENCHMARK(BM_SpectreAddSpectre);

// For comparison: every column summed afresh over the 1000 rows.
void BM_PlainColumnMeans(benchmark::State& state) {
    voice::SpectrumHistory history;
    const auto spectrum = SomeSpectrum();
    std::array<double, voice::SpectrumHistory::kBands> means{};
    for (auto _ : state) {
        history.Add(spectrum);
        for (int i = 0; i < voice::SpectrumHistory::kBands; ++i) {
            double sum = 0.0;
            for (int row = 0; row < voice::SpectrumHistory::kRows; ++row)
                sum += history.Cell(row, i);
            means[i] = sum * 0.001;
        }
        benchmark::DoNotOptimize(means);
    }
}
BENCHMARK(BM_PlainColumnMeans);

}  // namespace
