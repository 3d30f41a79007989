/*
 * Keeps the catalogue of exercises and lesson windows, filled by registration objects as they are
 * constructed. An exercise goes into two lists, one sorted by type and one by creation order; a
 * dialog goes only into the second. Lookups by type use the type as an index, so they rely on
 * types running from 0 without gaps, which CatalogueFaults checks. Names are held as string views,
 * so the text behind them must outlive the catalogue.
 */
#include "host/ExerciseCatalogue.h"

#include <algorithm>

#include "framework/GameForm.h"

namespace vox {
namespace {

struct LessonWindow {
    std::string_view className;
    int creationOrder;
    ReferenceSetter setReference;
};

struct Catalogue {
    std::vector<ExerciseEntry> byType;  // sorted by type
    std::vector<LessonWindow> windows;  // sorted by creation order
    std::vector<std::string_view> creationOrder;
};

// Filled by static initialisers, so it is made at its first use.
Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

// Registration may come in any order, as each window is inserted at its sorted place: with orders
// 0 and 2 present, 1 goes between them. Windows of equal order stay in the order they were
// registered.
void AddWindow(std::string_view className, int creationOrder, ReferenceSetter setReference) {
    Catalogue& catalogue = TheCatalogue();
    const LessonWindow window{className, creationOrder, setReference};
    auto at = std::upper_bound(catalogue.windows.begin(), catalogue.windows.end(), window,
                               [](const LessonWindow& a, const LessonWindow& b) {
                                   return a.creationOrder < b.creationOrder;
                               });
    catalogue.windows.insert(at, window);
    // The list of names is rebuilt from the windows after each insertion, so both always have the
    // same order.
    catalogue.creationOrder.clear();
    for (const LessonWindow& each : catalogue.windows)
        catalogue.creationOrder.push_back(each.className);
}

}  // namespace

ExerciseRegistration::ExerciseRegistration(const ExerciseEntry& entry,
                                           ReferenceSetter setReference) {
    auto& byType = TheCatalogue().byType;
    auto at = std::upper_bound(
        byType.begin(), byType.end(), entry,
        [](const ExerciseEntry& a, const ExerciseEntry& b) { return a.type < b.type; });
    byType.insert(at, entry);
    AddWindow(entry.className, entry.creationOrder, setReference);
}

LessonDialogRegistration::LessonDialogRegistration(std::string_view className, int creationOrder,
                                                   ReferenceSetter setReference) {
    AddWindow(className, creationOrder, setReference);
}

int32_t ExerciseCount() { return static_cast<int32_t>(TheCatalogue().byType.size()); }

// The type serves as the index and the entry found is checked against it. With types 0, 1 and 3
// registered, asking for 2 finds the entry of type 3 and gives null. Negative and too large types
// give null as well.
const ExerciseEntry* ExerciseOfType(int32_t type) {
    const auto& byType = TheCatalogue().byType;
    if (type < 0 || type >= ExerciseCount() || byType[type].type != type) return nullptr;
    return &byType[type];
}

const ExerciseEntry* ExerciseOfClass(std::string_view className) {
    for (const ExerciseEntry& entry : TheCatalogue().byType)
        if (entry.className == className) return &entry;
    return nullptr;
}

// The span points into the catalogue's own list, so a later registration makes it invalid; it
// should be read after all of them are done.
std::span<const std::string_view> CreationOrder() { return TheCatalogue().creationOrder; }

// In a sound catalogue each entry's number equals its position. A duplicate shifts what follows:
// types 0, 0, 1 report the second 0 where 1 is due and the 1 where 2 is due. An empty result means
// no faults.
std::vector<std::string> CatalogueFaults() {
    std::vector<std::string> faults;
    const Catalogue& catalogue = TheCatalogue();
    for (size_t i = 0; i < catalogue.byType.size(); ++i) {
        const ExerciseEntry& entry = catalogue.byType[i];
        if (entry.type != static_cast<int32_t>(i))
            faults.push_back(std::string(entry.className) + ": type " + std::to_string(entry.type) +
                             " where " + std::to_string(i) + " is due");
    }
    for (size_t i = 0; i < catalogue.windows.size(); ++i) {
        const LessonWindow& window = catalogue.windows[i];
        if (window.creationOrder != static_cast<int>(i))
            faults.push_back(std::string(window.className) + ": creation order " +
                             std::to_string(window.creationOrder) + " where " + std::to_string(i) +
                             " is due");
    }
    return faults;
}

// Searches the windows rather than the exercises, so dialogs are found too; an unknown class gives
// null.
ReferenceSetter ReferenceSetterOf(std::string_view className) {
    for (const LessonWindow& window : TheCatalogue().windows)
        if (window.className == className) return window.setReference;
    return nullptr;
}

// The setters come in creation order, matching the names from CreationOrder position by position.
std::vector<ReferenceSetter> ReferenceSetters() {
    std::vector<ReferenceSetter> setters;
    for (const LessonWindow& window : TheCatalogue().windows)
        setters.push_back(window.setReference);
    return setters;
}

int16_t KeysWord(const ExerciseEntry& entry, bool onScreen) {
    // The OR is done in int after promotion, so the result is cast back to 16 bits.
    return static_cast<int16_t>(entry.keys | (onScreen ? kKeysOnScreen : 0));
}

void ShowWindowsWithCatalogueWords(bool keysOnScreen) {
    // The flag is captured by value because the function is kept and called after this one has
    // returned. For a class outside the catalogue it returns false and leaves the words it was
    // given untouched.
    TGameForm::SetPreviewWords([keysOnScreen](const std::string& className, int32_t& buttons,
                                              int16_t& keys, std::string& helpPage) {
        const ExerciseEntry* entry = ExerciseOfClass(className);
        if (!entry) return false;
        buttons = entry->buttons;
        keys = KeysWord(*entry, keysOnScreen);
        helpPage = entry->helpPage;
        return true;
    });
}

}  // namespace vox
