#include "FuzzFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

// The fuzzers check what is written, not that it reached the disk: a flush
// on every run would slow them a hundredfold.
extern "C" int fsync(int) { return 0; }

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

std::vector<std::string> NulSeparatedParts(std::string_view text, size_t count) {
    std::vector<std::string> parts;
    while (parts.size() < count) {
        const size_t end = text.find('\0');
        parts.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return parts;
}

}  // namespace fuzz
