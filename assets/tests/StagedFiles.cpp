/*
 * Reads the fixed-size headers of BMP and WAV files and indexes a folder tree for lookups that
 * ignore case. The header readers take the first bytes in one read, check the signatures and
 * decode little-endian fields at fixed offsets, returning nothing when a check fails. The index is
 * filled once, in its constructor, and lookups pass their argument through the same lower-casing
 * or path normalising as the stored keys, so the two sides stay comparable.
 */
#include "StagedFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>

namespace manifest {
namespace fs = std::filesystem;
namespace {

// A file that is missing or shorter than N bytes gives nullopt: the read then delivers fewer
// bytes, and gcount shows it.
template <std::size_t N>
std::optional<std::array<unsigned char, N>> ReadHead(const fs::path& file) {
    std::array<unsigned char, N> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), N);
    if (in.gcount() != static_cast<std::streamsize>(N)) {
        return std::nullopt;
    }
    return head;
}

std::uint32_t U32(const unsigned char* p) {
    // The top byte is widened to unsigned before its shift, since a value of 0x80 or more moved up
    // 24 bits does not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::optional<BmpInfo> ReadBmpInfo(const fs::path& file) {
    const auto head = ReadHead<54>(file);
    if (!head || (*head)[0] != 'B' || (*head)[1] != 'M') {
        return std::nullopt;
    }
    // A negative height marks a bitmap stored top row first; -200 is returned as 200.
    const auto height = static_cast<std::int32_t>(U32(&(*head)[22]));
    return BmpInfo{static_cast<std::int32_t>(U32(&(*head)[18])), height < 0 ? -height : height,
                   U16(&(*head)[28]), U32(&(*head)[30])};
}

std::optional<WavInfo> ReadCanonicalWav(const fs::path& file) {
    const auto head = ReadHead<44>(file);
    if (!head) {
        return std::nullopt;
    }
    const unsigned char* h = head->data();
    // Another chunk between "fmt " and "data" moves "data" away from offset 36, and the file is
    // refused.
    if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0 ||
        std::memcmp(h + 12, "fmt ", 4) != 0 || U32(h + 16) != 16 || U16(h + 20) != 1 ||
        std::memcmp(h + 36, "data", 4) != 0) {
        return std::nullopt;
    }
    // With an error code, file_size does not throw; on failure it returns the largest uintmax_t
    // value.
    std::error_code error;
    return WavInfo{U16(h + 22), static_cast<int>(U32(h + 24)), U16(h + 34), U32(h + 40),
                   fs::file_size(file, error)};
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string NormalisedPath(const std::string& path) {
    std::string out = Lower(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    // This must follow the separator change, so that ".\jpg" also loses its prefix.
    while (out.rfind("./", 0) == 0) {
        out.erase(0, 2);
    }
    return out;
}

StageIndex::StageIndex(const fs::path& stage) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(stage, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error) {
            break;
        }
        if (!it->is_regular_file()) {
            continue;
        }
        const std::string relative = fs::relative(it->path(), stage).generic_string();
        // files_ and normalised_ grow together, and byName_ keeps one entry per file, so equal
        // names in different folders all survive.
        files_.push_back(relative);
        normalised_.push_back(NormalisedPath(relative));
        byName_.emplace(Lower(it->path().filename().string()), relative);
    }
}

bool StageIndex::HasPrefix(const std::string& prefix) const {
    const std::string wanted = NormalisedPath(prefix);
    return std::any_of(normalised_.begin(), normalised_.end(),
                       [&](const std::string& file) { return file.rfind(wanted, 0) == 0; });
}

std::vector<std::string> StageIndex::ByName(const std::string& name) const {
    std::vector<std::string> found;
    const auto [first, last] = byName_.equal_range(Lower(name));
    for (auto it = first; it != last; ++it) {
        found.push_back(it->second);
    }
    return found;
}

}  // namespace manifest
