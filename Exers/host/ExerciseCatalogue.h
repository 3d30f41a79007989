#pragma once
// The exercises in launcher-menu order and the lesson's windows in creation
// order, gathered from the windows' own registrations
// (host/ExerciseRegistration.h) when the library loads. Nothing here lists an
// exercise: its entry sits beside its window. UI thread; complete before
// main, so the polling thread may read it too.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/ExerciseEntry.h"
#include "host/ExerciseRegistration.h"

namespace vox {

// How many exercises there are: their types are 0 .. ExerciseCount() - 1.
int32_t ExerciseCount();
// The entry of a type number, or null outside 0 .. ExerciseCount() - 1.
const ExerciseEntry* ExerciseOfType(int32_t type);
// The entry of a window class, or null.
const ExerciseEntry* ExerciseOfClass(std::string_view className);

// Window classes in creation order: the exercises interleaved with the
// voice-range and control-sound dialogs and the Matroska configuration.
std::span<const std::string_view> CreationOrder();

// What is wrong with the registered entries (a type or a creation place
// missing or taken twice), one line each; empty when they fit together.
std::vector<std::string> CatalogueFaults();

// What sets the global reference of a lesson window class (host/WindowReferences.h),
// or null for a class that is no lesson window.
ReferenceSetter ReferenceSetterOf(std::string_view className);
// Every lesson window's reference setter, in creation order.
std::vector<ReferenceSetter> ReferenceSetters();

// The keys word of an entry as RunExercise receives it: with on-screen keys in
// use, bit 15 is added to the entry's key images.
int16_t KeysWord(const ExerciseEntry& entry, bool onScreen);

// Tools (the screenshot program, benchmarks) show each window with the words
// of its catalogue entry instead of every bar control; keysOnScreen as the
// launcher's keyboard switch would.
void ShowWindowsWithCatalogueWords(bool keysOnScreen = false);

}  // namespace vox
