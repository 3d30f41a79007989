/*
 * Overwrites one scratch file per process with each input; the process id in its name keeps
 * parallel runs apart.
 */
#include "FuzzFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

const std::string& WriteScratchFile(const uint8_t* data, size_t size, const char* suffix) {
    // Built on the first call only, so that call's suffix holds for the whole process.
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("orvena-fuzz-" + std::to_string(getpid()) + suffix))
                                        .string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
    return path;
}

}  // namespace fuzz
