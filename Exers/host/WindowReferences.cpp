#include "host/WindowReferences.h"

#include <QWidget>
#include <string>
#include <typeinfo>

#include "host/ExerciseCatalogue.h"

extern "C" {
TVirtKbdForm* VirtKbdForm = nullptr;
TControlSliceDialog* ControlSliceDialog = nullptr;
TStatForm* StatForm = nullptr;
}

namespace vox {
namespace {

// The dynamic type is exactly the global class className (Itanium ABI name
// of a class outside any namespace: its length, then the name).
bool IsExactly(const QWidget& window, std::string_view className) {
    const std::string mangled = std::to_string(className.size()) + std::string(className);
    return mangled == typeid(window).name();
}

}  // namespace

bool SetWindowReference(std::string_view className, QWidget* window) {
    const ReferenceSetter set = ReferenceSetterOf(className);
    if (!set) return false;
    // The classes are not known here, so a reference is set from the address
    // of the complete object, which is the address of the object as its own
    // class.
    const bool ofClass = window && IsExactly(*window, className);
    set(ofClass ? dynamic_cast<void*>(window) : nullptr);
    return true;
}

void ClearWindowReferences() {
    for (ReferenceSetter set : ReferenceSetters()) set(nullptr);
}

}  // namespace vox
