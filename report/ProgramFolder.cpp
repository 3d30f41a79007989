/*
 * Finds the executable's folder through the Linux link /proc/self/exe, or answers the working
 * folder when the link can't be read.
 */
#include "ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace report {

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error).string();
    }
    return executable.parent_path().string();
}

}  // namespace report
