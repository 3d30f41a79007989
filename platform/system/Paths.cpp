#include "Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "TextCase.h"

namespace platform {
namespace {

constexpr std::string_view kExeSuffix = ".exe";

std::mutex fallbackMutex;
std::vector<std::string> fallbackFolders;

std::vector<std::string> FallbackFolders() {
    std::lock_guard lock(fallbackMutex);
    return fallbackFolders;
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

// The entries of folder that differ from name in case only, in sorted order.
std::vector<std::string> CaseVariants(const std::string& folder, std::string_view name) {
    std::vector<std::string> found;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return found;
    }
    const std::string wanted = FoldCase(name);
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name != name && FoldCase(entry->d_name) == wanted) {
            found.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}

bool EndsWithExe(std::string_view name) {
    return name.size() > kExeSuffix.size() && EndsWithIgnoringCase(name, kExeSuffix);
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

struct Match {
    std::string path;
    size_t depth;  // components found
};

Match Deepest(const std::string& folder, const std::vector<std::string_view>& parts, size_t i);

// Tries one spelling of component i; true once the whole path is found.
bool TrySpelling(const std::string& path, const std::vector<std::string_view>& parts, size_t i,
                 Match& best) {
    Match m = Deepest(path, parts, i + 1);
    if (m.depth > best.depth) {
        best = std::move(m);
    }
    return best.depth == parts.size();
}

// Folders that differ only in case are one folder on Windows ("jpg\buttons"
// and "JPG\Buttons"), so every spelling is tried, the exact one first (no
// folder is read while it leads on): the first that reaches the whole path
// wins, else the one that reaches deepest. "x.exe" falls back to "x" only
// when no spelling of "x.exe" exists.
Match Deepest(const std::string& folder, const std::vector<std::string_view>& parts, size_t i) {
    Match best{folder, i};
    if (i == parts.size()) {
        return best;
    }
    const std::string_view part = parts[i];
    if (part == "..") {
        TrySpelling(Join(folder, part), parts, i, best);
        return best;
    }
    std::vector<std::string_view> names{part};
    if (i + 1 == parts.size() && EndsWithExe(part)) {
        names.push_back(part.substr(0, part.size() - kExeSuffix.size()));
    }
    for (const std::string_view name : names) {
        bool any = false;
        if (const std::string exact = Join(folder, name); Exists(exact)) {
            any = true;
            if (TrySpelling(exact, parts, i, best)) {
                return best;
            }
        }
        for (const std::string& variant : CaseVariants(folder, name)) {
            any = true;
            if (TrySpelling(Join(folder, variant), parts, i, best)) {
                return best;
            }
        }
        if (any) {
            break;
        }
    }
    return best;
}

}  // namespace

std::string ResolvePath(std::string_view windowsPath) {
    if (windowsPath.empty()) {
        return {};
    }
    const bool absolute = windowsPath[0] == '/' || windowsPath[0] == '\\';
    const std::vector<std::string_view> parts = SplitComponents(windowsPath);
    const std::string root = absolute ? "/" : "";
    Match match = Deepest(root, parts, 0);
    if (!absolute && match.depth < parts.size()) {
        for (const std::string& folder : FallbackFolders()) {
            if (Match installed = Deepest(folder, parts, 0); installed.depth == parts.size()) {
                return installed.path;
            }
        }
    }
    // The rest is kept as written, so that a new file goes into the folder that does exist.
    for (size_t i = match.depth; i < parts.size(); ++i) {
        match.path = Join(match.path, parts[i]);
    }
    return match.path.empty() ? std::string(".") : match.path;
}

void SetFallbackFolders(std::vector<std::string> folders) {
    std::lock_guard lock(fallbackMutex);
    fallbackFolders = std::move(folders);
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
