// drvstore: the driver store tool.
#include <cstdio>
#include <string>
#include <vector>

#include "StoreCommand.h"

// Passes the arguments after the program name to one store command, writes its reply to standard
// output as Windows-1251 bytes and returns its status.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    driverstore::DriverStore store = driverstore::OpenDriverStore();
    std::string output;
    const int status = installer::RunStoreCommand(args, store, output);
    const std::string bytes = installer::StoreOutputBytes(output);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return status;
}
