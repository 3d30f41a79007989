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

// Whether a script argument is the script itself: it holds a ';', or it names
// no file and reads as a script ("tone 300 Hz").
bool ReadsAsInlineScript(const std::string& textOrPath);

// A script given inline or the name of a file holding one.
std::unique_ptr<SignalSource> MakeScriptSource(const std::string& textOrPath, std::string* error);

}  // namespace usblink
