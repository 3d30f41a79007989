#pragma once
// The 32 exercise types in launcher-menu order, and the order in which
// InitExers creates the windows. A row names its window class; the class
// plugs in by registering that name with the form registry, so adding an
// exercise touches neither the table nor the host's logic.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The window classes of a lesson in creation order, each as X(its name
// without the leading T). One list for the creation order and the global
// window references (host/WindowReferences.h).
// clang-format off
#define ORVENA_LESSON_WINDOWS(X) \
    X(TeacupGameForm) \
    X(CakeGameForm) \
    X(FireGameForm) \
    X(ChristmasTreeGameForm) \
    X(RepkaGameForm) \
    X(RostokGameForm) \
    X(ButterflyGameForm) \
    X(CastleGameForm) \
    X(WindmillGameForm) \
    X(KolobokGameForm) \
    X(HippoGameForm) \
    X(VolcanoGameForm) \
    X(SaluteGameForm) \
    X(SpaceFighterGameForm) \
    X(RailtrainGameForm) \
    X(KiteGameForm) \
    X(WaveGameForm) \
    X(Wave2GameForm) \
    X(SpectreGameForm) \
    X(HelicopterGameForm) \
    X(SubmarineGameForm) \
    X(BellsGameForm) \
    X(GardenGameForm) \
    X(BoatGameForm) \
    X(VoiceLevelForm) \
    X(ControlSoundForm) \
    X(ElevatorGameForm) \
    X(SwingGameForm) \
    X(CityGameForm) \
    X(CarsGameForm) \
    X(ThreadsGameForm) \
    X(IntonographGameForm) \
    X(LighthouseGameForm) \
    X(MatroskaGameForm) \
    X(MatroskaConfigForm)
// clang-format on

namespace vox {

struct ExerciseRow {
    std::string_view className;  // e.g. "TWindmillGameForm"
    std::string_view title;      // menu title (UTF-8)
    int32_t buttons;             // button word given to RunExercise
    int16_t keys;                // keys word without the on-screen bit
    std::string_view helpPage;
};

inline constexpr int kExerciseCount = 32;

// The row of a type number, or null outside 0..31.
const ExerciseRow* ExerciseOfType(int32_t type);

// Window classes in creation order: the exercises interleaved with the
// voice-range and control-sound dialogs and the Matroska configuration.
std::span<const std::string_view> CreationOrder();

// The keys word of a row as RunExercise receives it: with on-screen keys in
// use, bit 15 is added to the row's key images.
int16_t KeysWord(const ExerciseRow& row, bool onScreen);

// Tools (the screenshot program, benchmarks) show each window with the words
// of its catalogue row instead of every bar control.
void ShowWindowsWithCatalogueWords();

}  // namespace vox
