#pragma once
// The 32 exercise types in launcher-menu order, and the order in which
// InitExers creates the windows. A row names its window class; the class
// plugs in by registering that name with the form registry, so adding an
// exercise touches neither the table nor the host's logic.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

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

}  // namespace vox
