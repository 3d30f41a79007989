// Cost of the copies an exercise makes per timer tick: restoring a strip of
// the background, the two sprite copies, and a full-picture stretch.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Canvas.h"

namespace {

void SpriteOverBackground(benchmark::State& state) {
    forms::TBitmap screen(1024, 698), background(1024, 698), mask(200, 150), figure(200, 150);
    for (auto _ : state) {
        forms::TCanvas& canvas = screen.Canvas();
        canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
        canvas.CopyRect(forms::Bounds(300, 0, 200, 698), background.Canvas(),
                        forms::Bounds(300, 0, 200, 698));
        canvas.SetCopyMode(forms::TCopyMode::SrcPaint);
        canvas.Draw(300, 200, mask);
        canvas.SetCopyMode(forms::TCopyMode::SrcAnd);
        canvas.Draw(300, 200, figure);
        benchmark::DoNotOptimize(screen.Image().constBits());
    }
}
BENCHMARK(SpriteOverBackground);

// Arguments: screen width and height; 1: two frames in turn (every pixel
// changes), 0: the same frame again (none does).
void StretchDesignPictureToScreen(benchmark::State& state) {
    forms::TBitmap frames[2] = {forms::TBitmap(800, 600), forms::TBitmap(800, 600)};
    frames[1].Canvas().SetBrushColor(forms::kClBlack);
    frames[1].Canvas().FillRect(forms::Bounds(0, 0, 800, 600));
    forms::TBitmap screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const bool turns = state.range(2) == 1;
    int frame = 0;
    for (auto _ : state) {
        screen.Canvas().StretchDraw(forms::Bounds(0, 0, screen.Width(), screen.Height()),
                                    frames[frame]);
        if (turns) frame ^= 1;
        benchmark::DoNotOptimize(screen.Image().constBits());
    }
}
BENCHMARK(StretchDesignPictureToScreen)
    ->ArgNames({"width", "height", "changing"})
    ->Args({1024, 768, 1})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0});

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
