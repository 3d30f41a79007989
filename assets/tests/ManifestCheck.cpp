/*
 * Decides whether a string literal names a data file and, if so, whether that file can be found.
 * NamesDataFile is the filter and looks only at the text; CheckReference then turns the literal
 * into one or more concrete names, using table rows for patterns, and passes each to CheckName.
 * Paths are looked up from the current working folder, while bare names and unfinished paths are
 * looked up in the stage index, so both must describe the same folder.
 */
#include "ManifestCheck.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/system/Paths.h"

namespace manifest {
namespace {

// Written in lower case because they are compared with lowered names; an entry with a capital
// would not match anything.
constexpr std::array<const char*, 6> kFolders = {"jpg\\",   "jpg/",   "sounds\\",
                                                 "sounds/", "forms/", "forms\\"};
constexpr std::array<const char*, 4> kExtensions = {".bmp", ".wav", ".chm", ".html"};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Expects a name that is already in lower case.
bool HasDataExtension(const std::string& lower) {
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&](const char* e) { return EndsWith(lower, e); });
}

bool HasFolder(const std::string& name) {
    return name.find('\\') != std::string::npos || name.find('/') != std::string::npos;
}

std::string LastComponent(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns the first problem found for one concrete name, or an empty string.
std::string CheckName(const std::string& name, const StageIndex& stage) {
    // "book.chm::/page.html": the book and its page.
    const std::size_t inside = name.find("::/");
    // Each half is checked by a recursive call, and the page only if the book is fine. In
    // "a.chm::/b.html" the separator is at 5, so the page starts at 8.
    if (inside != std::string::npos) {
        const std::string book = CheckName(name.substr(0, inside), stage);
        return book.empty() ? CheckName(name.substr(inside + 3), stage) : book;
    }
    const std::string lower = Lower(name);
    if (!HasFolder(name)) {
        if (EndsWith(lower, ".html")) {
            // The page has to exist in each of the help folders; the first one lacking it is
            // reported.
            for (const char* folder : kHelpFolders) {
                if (!platform::PathExists(std::string(folder) + name)) {
                    return "help page " + name + " is not in " + folder;
                }
            }
            return {};
        }
        return stage.ByName(name).empty() ? "no staged file is named " + name : std::string();
    }
    if (platform::PathExists(name)) {
        return {};
    }
    // A folder or the start of a name that the program completes at run time.
    if (!HasDataExtension(lower) && stage.HasPrefix(name)) {
        return {};
    }
    return name + " is not staged";
}

}  // namespace

// Works on the text alone, without looking at the disk. Empty strings, those over 260 characters
// and those with line breaks are ruled out first.
bool NamesDataFile(const std::string& literal) {
    if (literal.empty() || literal.size() > 260 ||
        literal.find_first_of("\r\n") != std::string::npos) {
        return false;
    }
    std::string lower = Lower(literal);
    // Repeated leading "./" or ".\" is dropped so that ".\jpg\a" is still recognised by its
    // folder.
    while (lower.rfind(".\\", 0) == 0 || lower.rfind("./", 0) == 0) {
        lower.erase(0, 2);
    }
    // A known folder at the start is enough, even without an extension.
    if (std::any_of(kFolders.begin(), kFolders.end(),
                    [&](const char* f) { return lower.rfind(f, 0) == 0; })) {
        return true;
    }
    if (!HasDataExtension(lower)) {
        return false;
    }
    // ".bmp" alone is an extension being appended, not a file.
    const std::string stem = LastComponent(lower);
    // The dot must not come first in the last component: "a.bmp" has it at 1 and passes, "x\.bmp"
    // has it at 0 and does not.
    return stem.find('.') != 0;
}

// Returns all problems of the literal, so one missing picture of a set does not hide the others.
std::vector<std::string> CheckReference(const std::string& literal, const Table& table,
                                        const StageIndex& stage) {
    std::vector<std::string> names;
    if (literal.find('%') != std::string::npos) {
        // A bare pattern matches the rows that end with it.
        const bool bare = !HasFolder(literal);
        const std::string wanted = PatternKey(literal);
        for (const Row& row : table.rows) {
            const std::string candidate = PatternKey(bare ? LastComponent(row.path) : row.path);
            if (!row.ranges.empty() && candidate == wanted) {
                const std::vector<std::string> expanded = ExpandRow(row);
                names.insert(names.end(), expanded.begin(), expanded.end());
            }
        }
        // Without a matching row there is nothing to check, so the pattern itself becomes the
        // problem and does not pass unnoticed.
        if (names.empty()) {
            return {"\"" + literal +
                    "\" is built from a pattern: list it with its range in a "
                    "family's sizes.txt"};
        }
    } else {
        const std::string wanted = NormalisedPath(literal);
        // A plain name that an optional row lists is accepted without looking for the file.
        const bool optional = std::any_of(
            table.rows.begin(), table.rows.end(),
            [&](const Row& row) { return row.optional && NormalisedPath(row.path) == wanted; });
        if (optional) {
            return {};
        }
        names.push_back(literal);
    }
    std::vector<std::string> problems;
    for (const std::string& name : names) {
        const std::string problem = CheckName(name, stage);
        if (!problem.empty()) {
            problems.push_back(problem);
        }
    }
    return problems;
}

}  // namespace manifest
