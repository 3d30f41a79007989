#pragma once
// The library's global window references, one per window class of the
// lesson, named as the class without its leading T (WindmillGameForm for
// TWindmillGameForm), exported as data with C linkage and defined by each
// window's registration (host/ExerciseRegistration.h). A reference points at
// the lesson's window of its class from InitExers until ProcessorClose and is
// null otherwise. They change only while no exercise measures, so window
// operations on the polling thread may read them too. ExerciseWindows::Find
// is the same table by class name.
#include <string_view>

class QWidget;
class TVirtKbdForm;
class TControlSliceDialog;
class TStatForm;

extern "C" {
// The keyboard and the control-slice dialog live only inside the modal call
// of the window that opens them; their references stay null. No window of
// the lesson is a statistics form (the report program shows the records):
// its reference is exported for the library's data and stays null too.
extern TVirtKbdForm* VirtKbdForm;
extern TControlSliceDialog* ControlSliceDialog;
extern TStatForm* StatForm;
}

namespace vox {

// Points the reference of className at window when window is an object of
// exactly that class (a stand-in of another class is not reached through
// it); null clears it. False for a name without a reference.
bool SetWindowReference(std::string_view className, QWidget* window);
// Clears every reference.
void ClearWindowReferences();

}  // namespace vox
