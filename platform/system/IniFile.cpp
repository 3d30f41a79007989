/*
 * Reads and changes single settings while holding the file as a list of lines, not a parsed table,
 * which is how comments, blank lines and order survive a write. Both public methods load the file
 * afresh on each call, find the section's range of lines and then look for the key inside it.
 * WriteString changes or adds lines in that list and passes it to Save, which writes the whole
 * file again. Section and key names match without regard to case.
 */
#include "IniFile.h"

#include <fstream>
#include <optional>
#include <vector>

#include "FileWrite.h"
#include "Paths.h"
#include "TextCase.h"

namespace platform {
namespace {

// Lines are stored without their line ends. One lineEnd serves the whole file, "\n" unless Load
// meets a "\r\n".
struct IniLines {
    std::vector<std::string> lines;
    std::string lineEnd = "\n";
};

// The result is a view into the argument's text, so that text must outlive it. A blank line gives
// an empty view.
std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The name of a "[section]" line.
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view t = Trim(line);
    // The size is tested first because front() and back() are undefined on an empty view. "[ Main
    // ]" gives "Main".
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') {
        return std::nullopt;
    }
    return Trim(t.substr(1, t.size() - 2));
}

bool IsComment(std::string_view line) {
    const std::string_view t = Trim(line);
    return !t.empty() && (t.front() == ';' || t.front() == '#');
}

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<std::string_view> KeyOf(std::string_view line) {
    // Comments are ruled out before the search for '=', or ";size=5" would count as a key named
    // ";size".
    if (IsComment(line)) {
        return std::nullopt;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(0, eq));
}

// Takes only lines for which KeyOf found a key. The split is at the first '=', so "a=b=c" has the
// value "b=c". One matching pair of quotes is removed after trimming, which lets a quoted value
// keep its outer spaces; a lone quote stays.
std::string ValueOf(std::string_view line) {
    std::string_view v = Trim(line.substr(line.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return std::string(v);
}

// A file that cannot be opened gives no lines, so reads fall back to their defaults and a write
// starts a new file.
IniLines Load(const std::string& path) {
    IniLines ini;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            ini.lineEnd = "\r\n";
        }
        ini.lines.push_back(line);
    }
    return ini;
}

// The first line index of the section's body and the index just past it.
struct SectionRange {
    size_t begin;
    size_t end;
};

std::optional<SectionRange> FindSection(const IniLines& ini, const std::string& section) {
    for (size_t i = 0; i < ini.lines.size(); ++i) {
        const auto name = SectionName(ini.lines[i]);
        if (name && EqualsIgnoringCase(*name, section)) {
            // The body runs to the next section line or the end of the file: a header at index 2
            // and the next at 5 give {3, 5}. An empty section has begin equal to end. When a
            // section appears twice, only the first is found.
            size_t end = i + 1;
            while (end < ini.lines.size() && !SectionName(ini.lines[end])) {
                ++end;
            }
            return SectionRange{i + 1, end};
        }
    }
    return std::nullopt;
}

// The first of several equal keys wins. Reading and writing both search here, so a value written
// is the one read back.
std::optional<size_t> FindKey(const IniLines& ini, SectionRange range, const std::string& key) {
    for (size_t i = range.begin; i < range.end; ++i) {
        const auto k = KeyOf(ini.lines[i]);
        if (k && EqualsIgnoringCase(*k, key)) {
            return i;
        }
    }
    return std::nullopt;
}

// A failed write leaves the old settings intact.
bool Save(const std::string& path, const IniLines& ini) {
    // Every line gets the same line end, including a last line that had none.
    std::string text;
    for (const std::string& line : ini.lines) {
        text += line;
        text += ini.lineEnd;
    }
    return WriteFileWhole(path, text);
}

}  // namespace

IniFile::IniFile(std::string windowsPath) : path_(std::move(windowsPath)) {}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    const IniLines ini = Load(ResolvePath(path_));
    const auto range = FindSection(ini, section);
    if (!range) {
        return defaultValue;
    }
    const auto line = FindKey(ini, *range, key);
    // A key that is present with nothing after its '=' returns an empty string, not the default.
    return line ? ValueOf(ini.lines[*line]) : defaultValue;
}

bool IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    const std::string path = ResolvePath(path_);
    IniLines ini = Load(path);
    const std::string entry = key + "=" + value;
    if (const auto range = FindSection(ini, section)) {
        if (const auto line = FindKey(ini, *range, key)) {
            const std::string_view old = ini.lines[*line];
            // The key keeps the file's spelling, while spaces around '=' and quotes around the old
            // value go: "Size = 5" set to 7 becomes "Size=7". The new text is built in full before
            // the assignment, because old points into the line being replaced.
            ini.lines[*line] = std::string(Trim(old.substr(0, old.find('=')))) + "=" + value;
        } else {
            // After the section's last entry, before the blank lines that part it from the next.
            size_t at = range->end;
            // With "a=1" at index 3, a blank line at 4 and the range {3, 5}, at stops at 4 and the
            // entry goes between them. In an empty section it goes right below the header.
            while (at > range->begin && Trim(ini.lines[at - 1]).empty()) {
                --at;
            }
            ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
        }
    } else {
        // A blank line parts the new section from the text above, unless the file is empty or
        // already ends with one.
        if (!ini.lines.empty() && !Trim(ini.lines.back()).empty()) {
            ini.lines.emplace_back();
        }
        ini.lines.push_back("[" + section + "]");
        ini.lines.push_back(entry);
    }
    return Save(path, ini);
}

}  // namespace platform
