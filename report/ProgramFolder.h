#pragma once
#include <string>

namespace report {

// The folder of the running executable: the program's files live there,
// whatever the working folder is.
std::string ProgramFolder();

}  // namespace report
