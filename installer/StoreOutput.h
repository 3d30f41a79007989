#pragma once
// Reading the store tool's output the fixed way drvsetup always has: a line
// list indexed from 0, the maker's packages found by their provider line, the
// install judged by the value after the last colon.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

// Lines as a text list splits them: "\n" or "\r\n" ends a line; a last line
// without an end still counts; "" has no lines.
std::vector<std::string> SplitLines(std::string_view text);

struct MakerPackages {
    std::vector<std::string> names;     // published names, in listing order
    std::optional<size_t> missingLine;  // the line asked for beyond the end, if any
};

// From line 1 on: a non-empty line i is a package whose name is line i+1 and
// whose provider starts at the 30th character of line i+2; the next package is
// looked for 7 lines further, blank lines are stepped over one by one.
MakerPackages FindMakerPackages(const std::vector<std::string>& lines);

// The output's text after its last ':', trimmed, is "1".
bool InstallSucceeded(std::string_view output);

}  // namespace installer
