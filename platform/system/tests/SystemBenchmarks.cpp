// Paths are resolved for every picture an exercise loads; code pages are
// converted for every statistics row and learner record.
#include <benchmark/benchmark.h>

#include "TempFolder.h"
#include "platform/system/CodePage.h"
#include "platform/system/Paths.h"

namespace {

// Forty files in each of two folders give a search by name something to go through. The buttons
// lie in jpg/buttons, while JPG/Buttons holds one other file.
void Stage(const TempFolder& folder) {
    for (int i = 0; i < 40; ++i) {
        folder.Write("JPG/Games/Windmill/Windmill_" + std::to_string(i) + ".bmp", "");
        folder.Write("jpg/buttons/Button" + std::to_string(i) + "Up.bmp", "");
    }
    folder.Write("JPG/Buttons/ChevDown.bmp", "");
}

void BM_ResolveExactPath(benchmark::State& state) {
    TempFolder folder;
    // The tree is built before the loop, so its cost is not measured.
    Stage(folder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::ResolvePath("JPG\\Games\\Windmill\\Windmill_7.bmp"));
    }
}
BENCHMARK(BM_ResolveExactPath);

void BM_ResolvePathOtherCase(benchmark::State& state) {
    TempFolder folder;
    Stage(folder);
    for (auto _ : state) {
        // JPG/Buttons matches exactly but lacks this file, so the lookup has to go on to
        // jpg/buttons.
        benchmark::DoNotOptimize(platform::ResolvePath("JPG\\Buttons\\Button7Up.bmp"));
    }
}
BENCHMARK(BM_ResolvePathOtherCase);

void BM_Cp1251ToUtf8Record(benchmark::State& state) {
    // Each byte is one Cyrillic letter that takes two bytes in UTF-8, so 40 bytes become 80.
    const std::string text(state.range(0), '\xC0');
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Cp1251ToUtf8(text));
    }
}
BENCHMARK(BM_Cp1251ToUtf8Record)->Arg(40)->Arg(256)->Arg(4096);

void BM_Utf8ToCp1251Record(benchmark::State& state) {
    std::string text;
    // The argument counts letters, not bytes: 40 gives 80 bytes of input and 40 of output.
    for (int i = 0; i < state.range(0); ++i) {
        text += "\xD0\x90";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Utf8ToCp1251(text));
    }
}
BENCHMARK(BM_Utf8ToCp1251Record)->Arg(40)->Arg(256)->Arg(4096);

}  // namespace
