#pragma once
// The lesson's windows: one object of every exercise class and of the three
// dialogs, created by InitExers in creation order with no owner and destroyed
// by ProcessorClose in the same order. A class joins by registering its name
// with forms::FormRegistry; classes not registered yet are skipped.
//
// Each window is also reached through the global reference of its class
// (host/WindowReferences.h), set at creation and cleared before destruction;
// Find looks the same table up by class name, e.g.
//   ExerciseWindows::Instance().FindAs<TVoiceLevelForm>("TVoiceLevelForm")
// for VoiceLevelForm.
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/ExerciseCatalogue.h"

class TGameForm;

namespace vox {

class ExerciseWindows {
public:
    // Makes a window of a class, or returns null for a class it does not know.
    using Creator = std::function<QWidget*(const std::string& className)>;

    static ExerciseWindows& Instance();

    // UI thread. Creates the windows not yet created.
    void CreateAll();
    // UI thread. The polling thread must have ended first.
    void DestroyAll();

    // The window of a class, or null. The table changes only in CreateAll and
    // DestroyAll, which run while no exercise measures, so window operations
    // on the polling thread may look up one another too.
    QWidget* Find(std::string_view className) const;
    template <class T>
    T* FindAs(std::string_view className) const {
        return dynamic_cast<T*>(Find(className));
    }
    // Any thread: the exercise window of a type number, or null.
    TGameForm* ExerciseWindow(int32_t type) const;

    // Replaces the form registry as the maker of windows (tests stand their
    // own classes in for catalogue rows); an empty creator restores it.
    void SetCreator(Creator creator);

private:
    ExerciseWindows();

    Creator creator_;
    std::vector<std::pair<std::string, QWidget*>> windows_;
    // One slot per catalogue type, sized once the catalogue is complete.
    int32_t typeCount_;
    std::unique_ptr<std::atomic<TGameForm*>[]> byType_;
};

}  // namespace vox
