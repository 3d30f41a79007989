/*
 * Expands the exercise list into constant tables and answers lookups by type number, class name
 * and creation place. Static assertions check the numbering while compiling, which lets the
 * lookups index the tables without searching or sorting at run time.
 */
#include "host/ExerciseCatalogue.h"

#include <array>

#include "framework/GameForm.h"

namespace vox {
namespace {

using namespace routes;

// The type is dropped because the row's index stands for it: type 17 becomes {"TWindmillGameForm",
// "Мельница", 0xDA, 0, "windmill.html", kLoudness, 8}.
#define ORVENA_CATALOGUE_ROW(name, type, title, buttons, keys, help, route, place) \
    {"T" #name, title, buttons, keys, help, route, place},
constexpr ExerciseRow kCatalogue[] = {ORVENA_EXERCISES(ORVENA_CATALOGUE_ROW)};
#undef ORVENA_CATALOGUE_ROW

#define ORVENA_TYPE_NUMBER(name, type, ...) type,
constexpr int32_t kTypes[] = {ORVENA_EXERCISES(ORVENA_TYPE_NUMBER)};
#undef ORVENA_TYPE_NUMBER

// ExerciseOfType indexes kCatalogue directly, which is right only while row i has type i.
constexpr bool RowsInTypeOrder() {
    for (int32_t i = 0; i < kExerciseCount; ++i)
        if (kTypes[i] != i) return false;
    return true;
}
static_assert(std::size(kCatalogue) == kExerciseCount && RowsInTypeOrder(),
              "one catalogue row per type, in type order");

struct Placed {
    std::string_view className;
    int place;
};

#define ORVENA_PLACED_EXERCISE(name, type, title, buttons, keys, help, route, place) \
    {"T" #name, place},
#define ORVENA_PLACED_DIALOG(name, place) {"T" #name, place},
constexpr Placed kPlaced[] = {ORVENA_EXERCISES(ORVENA_PLACED_EXERCISE)
                                  ORVENA_LESSON_DIALOGS(ORVENA_PLACED_DIALOG)};
#undef ORVENA_PLACED_EXERCISE
#undef ORVENA_PLACED_DIALOG

// Each name goes straight to the slot of its place: TTeacupGameForm to 0, TMatroskaConfigForm to
// 34. A place beyond the last slot fails to compile.
constexpr std::array<std::string_view, std::size(kPlaced)> SortedByPlace() {
    std::array<std::string_view, std::size(kPlaced)> order{};
    for (const Placed& window : kPlaced) order[window.place] = window.className;
    return order;
}
constexpr auto kCreationOrder = SortedByPlace();

// Two windows sharing a place would overwrite one name and leave another slot empty, so exactly
// one holder is required for each.
constexpr bool EveryPlaceTakenOnce() {
    for (size_t place = 0; place < kCreationOrder.size(); ++place) {
        int holders = 0;
        for (const Placed& window : kPlaced) holders += window.place == static_cast<int>(place);
        if (holders != 1) return false;
    }
    return true;
}
static_assert(EveryPlaceTakenOnce(), "each window has its own place in the creation order");

}  // namespace

const ExerciseRow* ExerciseOfType(int32_t type) {
    if (type < 0 || type >= kExerciseCount) return nullptr;
    return &kCatalogue[type];
}

const ExerciseRow* ExerciseOfClass(std::string_view className) {
    for (const ExerciseRow& row : kCatalogue)
        if (row.className == className) return &row;
    return nullptr;
}

std::span<const std::string_view> CreationOrder() { return kCreationOrder; }

int16_t KeysWord(const ExerciseRow& row, bool onScreen) {
    // Bit 15 is the sign bit of int16_t, so keys 0x1F with on-screen keys give 0x801F, which reads
    // as -32737.
    return static_cast<int16_t>(row.keys | (onScreen ? kKeysOnScreen : 0));
}

void ShowWindowsWithCatalogueWords(bool keysOnScreen) {
    TGameForm::SetPreviewWords([keysOnScreen](const std::string& className, int32_t& buttons,
                                              int16_t& keys, std::string& helpPage) {
        const ExerciseRow* row = ExerciseOfClass(className);
        // For a class without a row the output words are left untouched.
        if (!row) return false;
        buttons = row->buttons;
        keys = KeysWord(*row, keysOnScreen);
        helpPage = row->helpPage;
        return true;
    });
}

}  // namespace vox
