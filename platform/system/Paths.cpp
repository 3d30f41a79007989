#include "Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kExeSuffix = ".exe";

// Folds ASCII and the Cyrillic capitals of UTF-8 to lower case, the letters a
// Windows file name may differ in.
std::string FoldCase(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
        if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А..П -> а..п
            out += {static_cast<char>(0xD0), static_cast<char>(next + 0x20)};
            ++i;
        } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р..Я -> р..я
            out += {static_cast<char>(0xD1), static_cast<char>(next - 0x20)};
            ++i;
        } else if (c == 0xD0 && next == 0x81) {  // Ё -> ё
            out += {static_cast<char>(0xD1), static_cast<char>(0x91)};
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    if (folder.back() == '/') {
        return folder + std::string(name);
    }
    return folder + "/" + std::string(name);
}

// The entry of folder called name, exactly or else ignoring case (the first
// in sorted order when several differ only in case).
std::optional<std::string> FindEntry(const std::string& folder, std::string_view name) {
    const std::string exact = Join(folder, name);
    if (Exists(exact)) {
        return exact;
    }
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    const std::string wanted = FoldCase(name);
    std::vector<std::string> matches;
    while (const dirent* entry = readdir(dir)) {
        if (FoldCase(entry->d_name) == wanted) {
            matches.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    if (matches.empty()) {
        return std::nullopt;
    }
    return Join(folder, *std::min_element(matches.begin(), matches.end()));
}

bool EndsWithExe(std::string_view name) {
    return name.size() > kExeSuffix.size() &&
           FoldCase(name.substr(name.size() - kExeSuffix.size())) == kExeSuffix;
}

std::vector<std::string_view> SplitComponents(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("\\/", start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::string ResolvePath(std::string_view windowsPath) {
    const bool absolute = !windowsPath.empty() && (windowsPath[0] == '/' || windowsPath[0] == '\\');
    const std::vector<std::string_view> parts = SplitComponents(windowsPath);
    std::string resolved = absolute ? "/" : "";
    bool found = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        std::optional<std::string> next;
        if (found) {
            next = part == ".." ? Join(resolved, part) : FindEntry(resolved, part);
            const bool last = i + 1 == parts.size();
            if (!next && last && EndsWithExe(part)) {
                next = FindEntry(resolved, part.substr(0, part.size() - kExeSuffix.size()));
            }
        }
        if (next) {
            resolved = *next;
        } else {
            // From here on nothing exists: keep the rest as written, so that
            // a new file lands in the folder that does exist.
            found = false;
            resolved = Join(resolved, part);
        }
    }
    if (resolved.empty()) {
        return windowsPath.empty() ? std::string() : std::string(".");
    }
    return resolved;
}

std::string AbsolutePath(std::string_view windowsPath) {
    std::string resolved = ResolvePath(windowsPath);
    if (!resolved.empty() && resolved.front() == '/') {
        return resolved;
    }
    char* cwd = getcwd(nullptr, 0);
    if (cwd == nullptr) {
        return resolved;
    }
    std::string absolute = resolved == "." ? std::string(cwd) : Join(cwd, resolved);
    free(cwd);
    return absolute;
}

bool PathExists(std::string_view windowsPath) {
    return !windowsPath.empty() && Exists(ResolvePath(windowsPath));
}

}  // namespace platform
