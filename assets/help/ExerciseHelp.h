#pragma once
// How an exercise's page joins the help book: a <Name>Help.cpp beside the
// exercise's window makes its page once, in namespace help,
//
//   ORVENA_EXERCISE_HELP(kWindmillExercise) {
//       return {kWindmillExercise.helpPage.data(), "Мельница", ...};
//   }
//
// and the book keeps the pages in the order of the entries' types (the
// launcher's menu order). The help generator compiles every such file.
#include "help/ExercisePhrases.h"
#include "help/HelpContent.h"
#include "host/ExerciseEntry.h"

namespace help {

struct ExercisePageRegistration {
    ExercisePageRegistration(const vox::ExerciseEntry& entry, ExercisePage (*make)());
};

}  // namespace help

#define ORVENA_EXERCISE_HELP(entry)                                                    \
    static ExercisePage entry##Page();                                                 \
    static const ExercisePageRegistration entry##PageRegistration(entry, entry##Page); \
    static ExercisePage entry##Page()
