/*
 * Makes the lesson's windows, keeps them and hands them out by class name or exercise type.
 * CreateAll fills the name table in creation order, then derives the type slots from it;
 * DestroyAll empties those slots and the global references before it deletes a window, so neither
 * leads to a deleted object. Find walks the name table, while ExerciseWindow reads one atomic
 * slot.
 */
#include "host/ExerciseWindows.h"

#include "framework/GameForm.h"
#include "host/WindowReferences.h"
#include "platform/forms/FormRegistry.h"

namespace vox {
namespace {

QWidget* CreateRegistered(const std::string& className) {
    return forms::FormRegistry::Instance().Create(className);
}

}  // namespace

ExerciseWindows& ExerciseWindows::Instance() {
    static ExerciseWindows windows;
    return windows;
}

ExerciseWindows::ExerciseWindows()
    : creator_(CreateRegistered),
      typeCount_(ExerciseCount()),
      byType_(std::make_unique<std::atomic<TGameForm*>[]>(typeCount_)) {}

void ExerciseWindows::SetCreator(Creator creator) {
    creator_ = creator ? std::move(creator) : Creator(CreateRegistered);
}

void ExerciseWindows::CreateAll() {
    for (std::string_view name : CreationOrder()) {
        // A repeated call keeps the windows that exist and asks the creator again for classes that
        // gave null before.
        if (Find(name)) continue;
        if (QWidget* window = creator_(std::string(name))) {
            windows_.emplace_back(std::string(name), window);
            SetWindowReference(name, window);
        }
    }
    for (int32_t type = 0; type < typeCount_; ++type) {
        const ExerciseEntry* entry = ExerciseOfType(type);
        // dynamic_cast passes a null on, so a type whose window was not made gets an empty slot.
        byType_[type].store(entry ? dynamic_cast<TGameForm*>(Find(entry->className)) : nullptr);
    }
}

void ExerciseWindows::DestroyAll() {
    for (int32_t type = 0; type < typeCount_; ++type) byType_[type].store(nullptr);
    ClearWindowReferences();
    for (auto& [name, window] : windows_) delete window;
    windows_.clear();
}

QWidget* ExerciseWindows::Find(std::string_view className) const {
    for (const auto& [name, window] : windows_)
        if (name == className) return window;
    return nullptr;
}

TGameForm* ExerciseWindows::ExerciseWindow(int32_t type) const {
    if (type < 0 || type >= typeCount_) return nullptr;
    return byType_[type].load();
}

}  // namespace vox
