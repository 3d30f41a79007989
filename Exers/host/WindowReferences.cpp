#include "host/WindowReferences.h"

#include <QWidget>
#include <string>
#include <typeinfo>

extern "C" {
#define ORVENA_DEFINE_WINDOW_REFERENCE(name, ...) T##name* name = nullptr;
ORVENA_LESSON_WINDOWS(ORVENA_DEFINE_WINDOW_REFERENCE)
#undef ORVENA_DEFINE_WINDOW_REFERENCE
TVirtKbdForm* VirtKbdForm = nullptr;
TControlSliceDialog* ControlSliceDialog = nullptr;
TStatForm* StatForm = nullptr;
}

namespace vox {
namespace {

// The classes are only declared here, so a reference is set from the address
// of the complete object, which is the address of the object as its own
// class.
struct Reference {
    std::string_view className;
    void (*set)(void* completeObject);
};

#define ORVENA_REFERENCE_ROW(name, ...) \
    {"T" #name, [](void* object) { name = static_cast<T##name*>(object); }},
constexpr Reference kReferences[] = {ORVENA_LESSON_WINDOWS(ORVENA_REFERENCE_ROW)};
#undef ORVENA_REFERENCE_ROW

// The dynamic type is exactly the global class className (Itanium ABI name
// of a class outside any namespace: its length, then the name).
bool IsExactly(const QWidget& window, std::string_view className) {
    const std::string mangled = std::to_string(className.size()) + std::string(className);
    return mangled == typeid(window).name();
}

}  // namespace

bool SetWindowReference(std::string_view className, QWidget* window) {
    for (const Reference& reference : kReferences) {
        if (reference.className != className) continue;
        const bool ofClass = window && IsExactly(*window, className);
        reference.set(ofClass ? dynamic_cast<void*>(window) : nullptr);
        return true;
    }
    return false;
}

void ClearWindowReferences() {
    for (const Reference& reference : kReferences) reference.set(nullptr);
}

}  // namespace vox
