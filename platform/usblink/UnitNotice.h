#pragma once
// What opening a unit tells the user beside success: a stored microphone
// that has gone and was replaced by the default one, a refused gain. The
// transport has no window; the launcher shows these. Any thread.
#include <string>

namespace usblink {

// Also written to standard error.
void AddUnitNotice(const std::string& text);

// The notices since the last call, one per line; empty when none.
std::string TakeUnitNotice();

}  // namespace usblink
