/*
 * Reads the store tool's text by fixed line and column positions. SplitLines makes the list that
 * FindMakerPackages walks to collect the names of packages from two known providers, while
 * InstallSucceeded looks at the raw text alone. Columns are byte offsets, so the text must still
 * be single-byte, before its conversion to UTF-8.
 */
#include "StoreOutput.h"

#include <array>

namespace installer {
namespace {

constexpr std::array<std::string_view, 2> kMakerProviders = {"Silicon Labs Software",
                                                             "Silicon Laboratories Inc."};
constexpr size_t kProviderColumn = 29;  // the 30th character
constexpr size_t kPackageLines = 6;     // lines of a package after its first

struct LineBeyondEnd {
    size_t index;
};

const std::string& LineAt(const std::vector<std::string>& lines, size_t index) {
    if (index >= lines.size()) throw LineBeyondEnd{index};
    return lines[index];
}

std::string_view FromProviderColumn(const std::string& line) {
    return line.size() > kProviderColumn ? std::string_view(line).substr(kProviderColumn)
                                         : std::string_view();
}

// Without the cast, Windows-1251 letters would be negative where char is signed and would be
// trimmed too.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

MakerPackages FindMakerPackages(const std::vector<std::string>& lines) {
    MakerPackages found;
    // Signed, so that fewer than two lines give a negative bound instead of wrapping round.
    const long lastStart = static_cast<long>(lines.size()) - 2;
    try {
        size_t i = 1;
        do {
            if (!LineAt(lines, i).empty()) {
                const std::string_view provider = FromProviderColumn(LineAt(lines, i + 2));
                for (const std::string_view maker : kMakerProviders) {
                    if (provider == maker) found.names.push_back(LineAt(lines, i + 1));
                }
                i += kPackageLines;
            }
            ++i;
        } while (static_cast<long>(i) <= lastStart);
    } catch (const LineBeyondEnd& beyond) {
        found.missingLine = beyond.index;
    }
    return found;
}

bool InstallSucceeded(std::string_view output) {
    const size_t colon = output.rfind(':');
    std::string_view value = colon == std::string_view::npos ? output : output.substr(colon + 1);
    while (!value.empty() && IsTrimmed(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsTrimmed(value.back())) value.remove_suffix(1);
    return value == "1";
}

}  // namespace installer
