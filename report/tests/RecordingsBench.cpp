// The recordings page: opening a learner with many kept recordings (only
// their summaries are read), choosing one (its contours read and drawn) and
// a pair's picture for a parent. Built, not run by the tests:
//   build/default/report/tests/recordings_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>

#include "ContourCompare.h"
#include "ContourView.h"
#include "MemoryKeptRecordings.h"
#include "RecordingsPanel.h"

namespace {

using report::testing::MemoryKeptRecordings;
using report::testing::SpokenRecording;

// Fifteen-second recordings, as long as the windows keep.
void Fill(MemoryKeptRecordings& source, int count) {
    // Each has 100 silent and 1400 voiced steps of 10 ms, 15 s together. The division puts four
    // recordings in a lesson: 0 to 3 in "0", 4 to 7 in "1".
    for (int i = 0; i < count; ++i)
        source.Add(SpokenRecording({"петров", std::to_string(i / 4),
                                    "2026-" + std::to_string(1 + i % 12) + "-01T10:00:00.000",
                                    "Фраза " + std::to_string(i), 100, 1400, 200, 320}));
}

void BM_OpenLearner(benchmark::State& state) {
    MemoryKeptRecordings source;
    Fill(source, static_cast<int>(state.range(0)));
    report::TRecordingsPanel panel([](const QString&, const QString&) { return QString(); });
    panel.SetSource(&source);
    for (auto _ : state) {
        panel.ShowLearner("петров", QStringLiteral("Петров"));
        benchmark::DoNotOptimize(panel.GridRecordings->rowCount());
    }
    // Shows beside the times whether opening the list read any contours; 0 means the summaries
    // were enough.
    state.counters["contours read"] = source.contoursCalls;
}
BENCHMARK(BM_OpenLearner)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ChooseAndDrawAPair(benchmark::State& state) {
    MemoryKeptRecordings source;
    Fill(source, 1000);
    report::TRecordingsPanel panel([](const QString&, const QString&) { return QString(); });
    panel.SetSource(&source);
    panel.ShowLearner("петров", QStringLiteral("Петров"));
    panel.resize(900, 600);
    int row = 0;
    for (auto _ : state) {
        // Showing the learner again is part of the measured time, as otherwise later rounds could
        // draw contours already read.
        panel.ShowLearner("петров", QStringLiteral("Петров"));  // nothing cached
        // The two rows are 500 apart in a list of 1000, so they always differ: row 600 is paired
        // with row 100.
        panel.ChooseRows({row % 1000, (row + 500) % 1000});
        // Grabbing renders the widget into a pixmap, so the drawing is measured though no window
        // is shown.
        benchmark::DoNotOptimize(panel.Contours->grab());
        ++row;
    }
}
BENCHMARK(BM_ChooseAndDrawAPair)->Unit(benchmark::kMillisecond);

void BM_PairPicturePng(benchmark::State& state) {
    MemoryKeptRecordings source;
    Fill(source, 2);
    std::vector<report::ContourTrace> traces;
    // The traces are made before the loop, which leaves the drawing and the PNG encoding to be
    // timed.
    for (const report::KeptRecordingInfo& info : source.Recordings("петров"))
        traces.push_back(report::MakeContourTrace(info, *source.Contours(info.id), "x"));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            report::PngBytes(report::ContourPicture(traces, QSize(1200, 700))).size());
}
BENCHMARK(BM_PairPicturePng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform when the QApplication is constructed, so this must come first; it
    // lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
