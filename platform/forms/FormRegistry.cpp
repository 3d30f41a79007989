/*
 * Keeps window classes in a list searched by name, along with hooks shared by all of them. Create
 * runs the factory of the matching entry, and Prepare then offers the window to that entry's own
 * preparer before the shared ones. The first hook that returns true ends the search, so the order
 * of adding decides which one wins.
 */
#include "FormRegistry.h"

namespace forms {

FormRegistry& FormRegistry::Instance() {
    // Built on first use, so static registrations in other units work whatever order they are
    // initialised in.
    static FormRegistry registry;
    return registry;
}

void FormRegistry::Register(const std::string& className, FormFactory factory,
                            FormPreparer preparer) {
    for (Entry& entry : entries_) {
        // A repeated name replaces both functions but keeps its position in ClassNames.
        // Registering again without a preparer therefore drops the earlier one.
        if (entry.name == className) {
            entry.factory = std::move(factory);
            entry.preparer = std::move(preparer);
            return;
        }
    }
    entries_.push_back({className, std::move(factory), std::move(preparer)});
}

// The pointer leads into entries_, so a later Register that grows the vector can invalidate it.
const FormRegistry::Entry* FormRegistry::Find(const std::string& className) const {
    for (const Entry& entry : entries_) {
        if (entry.name == className) return &entry;
    }
    return nullptr;
}

bool FormRegistry::Contains(const std::string& className) const {
    return Find(className) != nullptr;
}

QWidget* FormRegistry::Create(const std::string& className) const {
    const Entry* entry = Find(className);
    return entry && entry->factory ? entry->factory() : nullptr;
}

std::vector<std::string> FormRegistry::ClassNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.name);
    return names;
}

void FormRegistry::AddPreparer(FormPreparer preparer) { preparers_.push_back(std::move(preparer)); }

void FormRegistry::AddLevelFeeder(LevelFeeder feeder) { feeders_.push_back(std::move(feeder)); }

bool FormRegistry::Prepare(const std::string& className, QWidget* form) const {
    const Entry* entry = Find(className);
    // An unknown name, or a preparer that returns false, still falls through to the shared hooks.
    if (entry && entry->preparer && entry->preparer(form)) return true;
    for (const FormPreparer& preparer : preparers_) {
        if (preparer(form)) return true;
    }
    return false;
}

bool FormRegistry::FeedLevel(QWidget* form, double level) const {
    for (const LevelFeeder& feeder : feeders_) {
        if (feeder(form, level)) return true;
    }
    return false;
}

}  // namespace forms
