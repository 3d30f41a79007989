#pragma once
// Message boxes of platform/system/MessageService.h shown as modal Qt boxes.

namespace forms {

// Qt programs call this once after creating their QApplication.
void InstallQtMessagePresenter();

}  // namespace forms
