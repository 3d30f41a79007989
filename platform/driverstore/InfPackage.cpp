/*
 * Turns INF text into an InfPackage in two stages. ReadSections splits the text into entries
 * grouped by folded section name; ParseInfPackage then collects [Strings], looks up each setting
 * through Value, which expands its %tokens%, and checks the result. Because the whole text is read
 * first, [Strings] may stand after the sections that use it. The first failed check ends the parse
 * with a message. ParseUsbId and FormatUsbId convert single device IDs and also serve the rules
 * file's header.
 */
#include "InfPackage.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>

#include "platform/system/TextCase.h"

namespace driverstore {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Takes '\r' off as well, since ReadSections splits at '\n' and leaves it on lines that end in
// CRLF.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string Unquoted(std::string_view value) {
    value = Trim(value);
    // Removes one outer pair, and blanks inside it stay. The size check keeps a lone quote from
    // being taken for both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// A ';' outside double quotes starts a comment.
std::string_view WithoutComment(std::string_view line) {
    // In "a; b" ; note the first ';' is inside quotes and stays, the second cuts the line. A quote
    // left open protects the rest of its line.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ';' && !quoted) return line.substr(0, i);
    }
    return line;
}

struct Entry {
    // Counted from 1 over all lines, blank and comment lines included, so that error messages
    // match what an editor shows.
    int lineNumber;
    std::string key;  // empty for a line without '='
    std::string value;
};

using Sections = std::map<std::string, std::vector<Entry>>;  // by folded section name

Sections ReadSections(std::string_view text) {
    // Left in place, the mark would stick to the first line, and a "[Version]" there would not be
    // seen as a heading.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    Sections sections;
    // Stays valid while sections are added, because std::map does not move its elements.
    std::vector<Entry>* current = nullptr;
    int lineNumber = 0;
    size_t start = 0;
    // "<=" gives a last line without '\n' its turn and ends after it, since start then becomes
    // size + 1. Text that ends in '\n' gets one more, empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        const std::string_view line = Trim(WithoutComment(text.substr(start, end - start)));
        start = end + 1;
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            // A heading that appears twice continues the same section, with its entries appended
            // in file order.
            current = &sections[platform::FoldCase(Trim(line.substr(1, line.size() - 2)))];
            continue;
        }
        // Lines ahead of the first heading belong to no section and are dropped.
        if (current == nullptr) continue;
        // Splits at the first '=', so later ones stay in the value.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            current->push_back({lineNumber, {}, Unquoted(line)});
        } else {
            current->push_back({lineNumber, platform::FoldCase(Trim(line.substr(0, equals))),
                                Unquoted(line.substr(equals + 1))});
        }
    }
    return sections;
}

// Replaces %token% by its [Strings] value; "%%" stands for one '%'.
std::string Substituted(const std::string& value,
                        const std::map<std::string, std::string>& strings) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A '%' with no partner further on is copied as it is.
        const size_t close = value[i] == '%' ? value.find('%', i + 1) : std::string::npos;
        if (close == std::string::npos) {
            out += value[i];
            continue;
        }
        const std::string token = platform::FoldCase(value.substr(i + 1, close - i - 1));
        const auto found = strings.find(token);
        // "100%%" becomes "100%", and an unknown %name% stays as written, percent signs included.
        // Inserted text is not searched again for tokens.
        out += token.empty()            ? "%"
               : found != strings.end() ? found->second
                                        : value.substr(i, close - i + 1);
        i = close;
    }
    return out;
}

std::string Value(const Sections& sections, const std::string& section, const std::string& key,
                  const std::map<std::string, std::string>& strings) {
    const auto found = sections.find(section);
    if (found == sections.end()) return {};
    // The first entry with the key wins; a missing section or key reads as an empty text.
    for (const Entry& entry : found->second) {
        if (entry.key == key) return Substituted(entry.value, strings);
    }
    return {};
}

// Names that end up inside the udev rule: nothing that could change its meaning.
bool IsSafeName(const std::string& name, const std::regex& pattern) {
    // Empty passes because link and group are optional; otherwise the whole name has to match, not
    // just a part of it.
    return name.empty() || std::regex_match(name, pattern);
}

}  // namespace

std::optional<UsbId> ParseUsbId(std::string_view text) {
    // The whole text has to match, so a longer hardware ID such as one ending in "&MI_00" is
    // refused.
    static const std::regex pattern(R"(USB\\VID_([0-9A-F]{4})&PID_([0-9A-F]{4}))",
                                    std::regex::icase);
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(text.begin(), text.end(), match, pattern)) return std::nullopt;
    UsbId id{match[1].str(), match[2].str()};
    // Lower case because RuleFor puts these digits into ATTRS comparisons, and sysfs shows
    // idVendor and idProduct in lower case.
    for (std::string* part : {&id.vendor, &id.product}) {
        std::transform(part->begin(), part->end(), part->begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    return id;
}

std::string FormatUsbId(const UsbId& id) {
    std::string text = "USB\\VID_" + id.vendor + "&PID_" + id.product;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::optional<InfPackage> ParseInfPackage(std::string_view text, std::string& error) {
    const Sections sections = ReadSections(text);
    // Filled before the first call of Value, which needs it to expand tokens.
    std::map<std::string, std::string> strings;
    if (const auto found = sections.find("strings"); found != sections.end()) {
        for (const Entry& entry : found->second) {
            if (!entry.key.empty()) strings[entry.key] = entry.value;
        }
    }
    InfPackage package;
    package.provider = Value(sections, "version", "provider", strings);
    package.className = Value(sections, "version", "class", strings);
    package.driverVersion = Value(sections, "version", "driverver", strings);
    package.description = Value(sections, "strings", "unitdesc", strings);
    package.link = Value(sections, "strings", "link", strings);
    package.group = Value(sections, "strings", "group", strings);
    if (package.provider.empty()) {
        error = "В разделе [Version] не указан поставщик (Provider)";
        return std::nullopt;
    }
    // No slash, quote, comma or blank, and no dot or hyphen in front, so "../tty0" fails. The
    // check sees the value after token expansion, so a token cannot bring such characters in
    // later.
    static const std::regex linkPattern(R"([A-Za-z0-9_][A-Za-z0-9._-]*)");
    static const std::regex groupPattern(R"([a-z_][a-z0-9_-]*)");
    if (!IsSafeName(package.link, linkPattern)) {
        error = "Недопустимое имя устройства Link: " + package.link;
        return std::nullopt;
    }
    if (!IsSafeName(package.group, groupPattern)) {
        error = "Недопустимое имя группы Group: " + package.group;
        return std::nullopt;
    }
    if (const auto found = sections.find("devices"); found != sections.end()) {
        for (const Entry& entry : found->second) {
            // What stands left of '=' plays no part here, so "%UnitDesc% = USB\..." and a bare ID
            // are read alike. One bad line refuses the whole file.
            const auto id = ParseUsbId(Trim(entry.value));
            if (!id) {
                error = "Строка " + std::to_string(entry.lineNumber) +
                        ": ожидается устройство вида USB\\VID_xxxx&PID_yyyy, а не " + entry.value;
                return std::nullopt;
            }
            package.devices.push_back(*id);
        }
    }
    // Covers a missing [Devices] section as well as an empty one.
    if (package.devices.empty()) {
        error = "В разделе [Devices] нет ни одного устройства";
        return std::nullopt;
    }
    return package;
}

}  // namespace driverstore
