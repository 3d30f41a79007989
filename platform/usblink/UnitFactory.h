#pragma once
// Backends by scheme: whether a selected unit is there, and opening it.
#include <memory>
#include <optional>
#include <string>

#include "UnitDevice.h"
#include "UnitSelection.h"

namespace usblink {

struct UnitBackend {
    bool (*present)(const UnitSelection& selection);
    // nullptr with a message for the user in *error when the unit cannot be opened.
    std::unique_ptr<UnitDevice> (*open)(const UnitSelection& selection, std::string* error);
};

// The backend serving a scheme; Auto has none (resolve it first).
const UnitBackend* FindBackend(UnitScheme scheme);

// What "auto" stands for now: the first serial unit attached, else the
// microphone when a capture device exists; nullopt when there is neither.
std::optional<UnitSelection> ResolveAuto();

}  // namespace usblink
