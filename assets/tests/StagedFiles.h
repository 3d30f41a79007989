#pragma once
// What is in the stage folder: headers of its BMP and WAV files, and an index of
// its files by lower-case path and name.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace manifest {

struct BmpInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
};
std::optional<BmpInfo> ReadBmpInfo(const std::filesystem::path& file);

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
    std::uintmax_t fileBytes = 0;
};
// Only the canonical 44-byte layout (RIFF, a 16-byte PCM "fmt ", then "data").
std::optional<WavInfo> ReadCanonicalWav(const std::filesystem::path& file);

std::string Lower(std::string text);
// Windows or Linux separators, any case: "jpg/buttons/exitup.bmp".
std::string NormalisedPath(const std::string& path);

class StageIndex {
public:
    explicit StageIndex(const std::filesystem::path& stage);
    // Some staged file's path starts with prefix (compared normalised).
    bool HasPrefix(const std::string& prefix) const;
    // Staged files with this name, in any folder, compared without case.
    std::vector<std::string> ByName(const std::string& name) const;
    const std::vector<std::string>& Files() const { return files_; }  // relative, as staged

private:
    std::vector<std::string> files_;
    std::vector<std::string> normalised_;
    std::multimap<std::string, std::string> byName_;
};

}  // namespace manifest
