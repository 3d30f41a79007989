// The exercise pages of the help book, gathered from the exercises' own help
// files. Each says what the exercise trains, how to start it, what its bottom
// bar does there, its keys, what counts as a success, its line in the report
// and a tip or two. Keep them short: a therapist reads them during a lesson.
#include "help/ExerciseHelp.h"

#include <algorithm>
#include <utility>

namespace help {
namespace {

using Made = std::pair<int32_t, ExercisePage (*)()>;

// Filled by static initialisers, so it is made at its first use.
std::vector<Made>& Registered() {
    static std::vector<Made> pages;
    return pages;
}

}  // namespace

ExercisePageRegistration::ExercisePageRegistration(const vox::ExerciseEntry& entry,
                                                   ExercisePage (*make)()) {
    Registered().emplace_back(entry.type, make);
}

const std::vector<ExercisePage>& ExercisePages() {
    static const std::vector<ExercisePage> pages = [] {
        std::vector<Made> made = Registered();
        std::sort(made.begin(), made.end(),
                  [](const Made& a, const Made& b) { return a.first < b.first; });
        std::vector<ExercisePage> list;
        for (const auto& [type, make] : made) list.push_back(make());
        return list;
    }();
    return pages;
}

}  // namespace help
