#pragma once
// How a lesson window joins the library: the last line of its .cpp.
//
//   ORVENA_REGISTER_EXERCISE(WindmillGameForm, kWindmillExercise);
//   ORVENA_REGISTER_LESSON_DIALOG(VoiceLevelForm, 24);
//
// Either defines the window's exported global reference (the class name
// without its leading T, C linkage), registers the class for creation by name
// and adds the window to the catalogue (host/ExerciseCatalogue.h); an exercise
// brings its catalogue entry.
#include <string_view>

#include "framework/GameForm.h"
#include "host/ExerciseEntry.h"

namespace vox {

// Points the window's global reference at a complete object of its class, or
// clears it with null.
using ReferenceSetter = void (*)(void* completeObject);

// Made at load time only (static initialisers of the library and of a test).
struct ExerciseRegistration {
    ExerciseRegistration(const ExerciseEntry& entry, ReferenceSetter setReference);
};
struct LessonDialogRegistration {
    LessonDialogRegistration(std::string_view className, int creationOrder,
                             ReferenceSetter setReference);
};

}  // namespace vox

#define ORVENA_WINDOW_REFERENCE(Name) \
    extern "C" {                      \
    T##Name* Name = nullptr;          \
    }                                 \
    static void Name##SetReference(void* object) { Name = static_cast<T##Name*>(object); }

#define ORVENA_REGISTER_EXERCISE(Name, entry)                                       \
    static_assert((entry).className == "T" #Name, "the entry names its own class"); \
    ORVENA_WINDOW_REFERENCE(Name)                                                   \
    ORVENA_REGISTER_GAME_FORM(T##Name);                                             \
    static const vox::ExerciseRegistration Name##Entry(entry, Name##SetReference)

#define ORVENA_REGISTER_LESSON_DIALOG(Name, creationOrder)                           \
    ORVENA_WINDOW_REFERENCE(Name)                                                    \
    static const vox::LessonDialogRegistration Name##Entry("T" #Name, creationOrder, \
                                                           Name##SetReference)
