#pragma once
// drvstore: the driver store tool drvsetup runs, with the three verbs of the
// Windows store tool:
//   -e           list the packages
//   -f -d NAME   remove the package NAME
//   -i -a PATH   add the package file PATH and install it
// The listing gives each package as a heading line, its published name on the
// next line and its provider from the 30th character of the line after; the
// install output ends in ": 1" when the package is installed.
#include <string>
#include <vector>

#include "platform/driverstore/DriverStore.h"

namespace installer {

// Runs one command line on the store; output is UTF-8. Answers the exit
// status: 0 done, 1 failed, 2 not understood.
int RunStoreCommand(const std::vector<std::string>& args, driverstore::DriverStore& store,
                    std::string& output);

// The output as the tool prints it: Windows-1251, the code page drvsetup reads
// it in; a character that code page lacks becomes '?'.
std::string StoreOutputBytes(const std::string& utf8);

}  // namespace installer
