#pragma once
// What drvsetup asks of the system: the administrator check, the system's
// version and running a program for its output.
#include <string>
#include <vector>

namespace installer {

// Only root may write the system's udev rules folder.
bool IsUserAdmin();

struct OsVersionInfo {
    std::string name;
    bool supported = true;
};

// Only Windows versions are told apart, and only old ones are refused; any
// other system is "not recognised": no name, supported.
OsVersionInfo OSVersion();

// Runs the program with the arguments (never through a shell) and collects
// its standard output. True only when it ran and ended with status 0.
bool RunCommandExt(const std::string& program, const std::vector<std::string>& args,
                   std::string& output);

}  // namespace installer
