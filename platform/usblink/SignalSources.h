#pragma once
// Builds the signal source a unit selection names (wav, wav-once, tone,
// script, mic). Shared by the virtual unit and the unit simulator.
#include <memory>
#include <string>

#include "SignalSource.h"
#include "UnitSelection.h"

namespace usblink {

// nullptr with a Russian message in *error when the source cannot be made.
std::unique_ptr<SignalSource> MakeSignalSource(const UnitSelection& selection, std::string* error);

// A script given inline (it contains ';') or the name of a file holding one.
std::unique_ptr<SignalSource> MakeScriptSource(const std::string& textOrPath, std::string* error);

}  // namespace usblink
