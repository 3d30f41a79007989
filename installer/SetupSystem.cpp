/*
 * Answers the installer's system questions: effective root user, a default version record
 * (supported, no name), and exit status 0 as success.
 */
#include "SetupSystem.h"

#include <unistd.h>

#include "platform/system/Process.h"

namespace installer {

bool IsUserAdmin() { return geteuid() == 0; }

OsVersionInfo OSVersion() { return OsVersionInfo{}; }

bool RunCommandExt(const std::string& program, const std::vector<std::string>& args,
                   std::string& output) {
    return platform::RunProgramForOutput(program, args, output) == 0;
}

}  // namespace installer
