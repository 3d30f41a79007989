#pragma once
// Runs a blocking wait on a worker thread while the UI thread keeps
// processing events (painting); returns when the wait has returned. Callers
// disable what must not be clicked meanwhile.
#include <functional>

namespace voxmenu {

void WaitInBackground(const std::function<void()>& wait);

}  // namespace voxmenu
