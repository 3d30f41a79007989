#pragma once
// What the transport tells the user: a stored microphone that has gone and
// was replaced by the default one, a refused gain, why no unit opened, a
// recording the sound server interrupted. The transport has no window; the
// launcher shows these. Any thread.
#include <string>

namespace usblink {

// Also written to standard error; a text already pending is not added twice.
void AddUnitNotice(const std::string& text);

// The notices since the last call, one per line; empty when none.
std::string TakeUnitNotice();

}  // namespace usblink
