/*
 * Reads the size tables and turns number patterns into concrete file names. LoadTables gathers the
 * table files and gives each to ParseTable, which splits lines into fields and keeps either a
 * checked row or an error message. FormatPattern is the common core: ParseTable uses it to prove
 * that ranges and placeholders agree, and ExpandRow to produce each name. PatternKey serves only
 * for comparing patterns, since its result is not a usable path.
 */
#include "ManifestTable.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace manifest {
namespace {

// Splits at blanks and tabs, except inside a field that starts with a double quote. So "a b.chm"
// optional, with the quotes around the first name, gives two fields. A quote that is not closed
// takes the rest of the line.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            const std::size_t stop = close == std::string::npos ? line.size() : close;
            fields.push_back(line.substr(i + 1, stop - i - 1));
            i = stop + 1;
        } else {
            std::size_t stop = i;
            while (stop < line.size() && line[stop] != ' ' && line[stop] != '\t') {
                ++stop;
            }
            fields.push_back(line.substr(i, stop - i));
            i = stop;
        }
    }
    return fields;
}

}  // namespace

Table ParseTable(const std::string& text, const std::string& fileName) {
    static const std::regex kRange(R"((\d+)\.\.(\d+))");
    static const std::regex kSize(R"((\d+)x(\d+))");
    Table table;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Lines count from 1, including blank ones and comments, so the message points to the
        // right place in the file.
        const std::string where = fileName + ":" + std::to_string(number);
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        const std::vector<std::string> fields = SplitFields(line);
        if (fields.empty()) {
            continue;
        }
        Row row{fields[0], {}, std::nullopt, where, false};
        bool good = true;
        std::smatch match;
        // After the path the fields may come in any order. The first one that cannot be read ends
        // the loop and rejects the row, and so does a second size.
        for (std::size_t f = 1; f < fields.size() && good; ++f) {
            if (std::regex_match(fields[f], match, kRange)) {
                row.ranges.emplace_back(std::stoi(match[1]), std::stoi(match[2]));
                // A reversed range such as 5..2 is refused here. ExpandRow counts up until it
                // meets the upper end exactly and relies on this.
                good = row.ranges.back().first <= row.ranges.back().second;
            } else if (fields[f] == "optional") {
                row.optional = true;
            } else if (!row.size && std::regex_match(fields[f], match, kSize)) {
                row.size = Size{std::stoi(match[1]), std::stoi(match[2])};
            } else {
                good = false;
            }
        }
        // A pattern needs one range per number; a plain name must have none.
        if (good) {
            // Formatting once with the lowest values tests the counts: a path with two %d but one
            // range runs out of values, and one with too many ranges leaves a value unused.
            std::vector<int> firsts;
            for (const auto& range : row.ranges) {
                firsts.push_back(range.first);
            }
            const bool isPattern = row.path.find('%') != std::string::npos;
            good = isPattern ? !row.ranges.empty() && FormatPattern(row.path, firsts).has_value()
                             : row.ranges.empty();
        }
        if (good) {
            table.rows.push_back(std::move(row));
        } else {
            table.errors.push_back(where + ": cannot read \"" + line + "\"");
        }
    }
    return table;
}

// Looks one level deep. A folder that cannot be opened gives an empty table without an error, so
// callers have to check for rows themselves.
Table LoadTables(const std::filesystem::path& assetsDir) {
    Table all;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir, error)) {
        const std::filesystem::path file = entry.path() / "sizes.txt";
        if (entry.is_directory() && std::filesystem::exists(file)) {
            files.push_back(file);
        }
    }
    // Directory order is unspecified; sorting keeps the order of rows and messages the same
    // between runs.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string name = file.parent_path().filename().string() + "/sizes.txt";
        Table table = ParseTable(text.str(), name);
        all.rows.insert(all.rows.end(), table.rows.begin(), table.rows.end());
        all.errors.insert(all.errors.end(), table.errors.begin(), table.errors.end());
    }
    return all;
}

std::optional<std::string> FormatPattern(const std::string& pattern,
                                         const std::vector<int>& values) {
    // printf's %d, %0Nd, %Nd take the values in order; Qt's %1 ... %9 by number.
    static const std::regex kConversion(R"(%(?:(0?)(\d*)d|([1-9])))");
    std::string out;
    std::size_t next = 0;
    std::vector<bool> used(values.size(), false);
    std::size_t copied = 0;
    for (auto it = std::sregex_iterator(pattern.begin(), pattern.end(), kConversion);
         it != std::sregex_iterator(); ++it) {
        const bool numbered = (*it)[3].matched;
        // Qt numbers start at 1 and indexes at 0. The printf forms use their own counter, which
        // the numbered ones do not advance.
        const std::size_t index = numbered ? std::stoul((*it)[3]) - 1 : next++;
        if (index >= values.size()) {
            return std::nullopt;
        }
        used[index] = true;
        // Copies the plain text between the previous conversion and this one; positions count from
        // the start of the pattern.
        out += pattern.substr(copied, it->position() - copied);
        std::string digits = std::to_string(values[index]);
        const std::size_t width = !numbered && (*it)[2].length() > 0 ? std::stoul((*it)[2]) : 0;
        // With the value 7, "%02d" becomes "07" and "%3d" becomes two blanks and a 7. A number
        // longer than the width is not cut.
        if (digits.size() < width) {
            digits.insert(0, width - digits.size(), (*it)[1].length() > 0 ? '0' : ' ');
        }
        out += digits;
        copied = it->position() + it->length();
    }
    out += pattern.substr(copied);
    // Every value placed, and no other conversion (%s, a lone %) left over.
    if (std::find(used.begin(), used.end(), false) != used.end() ||
        out.find('%') != std::string::npos) {
        return std::nullopt;
    }
    return out;
}

// "Windmill_%1.bmp" and "Windmill_%02d.bmp" both give "windmill_%#.bmp".
std::string PatternKey(const std::string& pattern) {
    static const std::regex kConversion(R"(%(?:0?\d*d|[1-9]))");
    std::string key = std::regex_replace(pattern, kConversion, "%#");
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) {
        return c == '\\' ? '/' : static_cast<char>(std::tolower(c));
    });
    return key;
}

// A row without ranges stands for its own path. Otherwise the numbers run like an odometer: ranges
// 1..2 and 0..1 give (1,0), (1,1), (2,0), (2,1).
std::vector<std::string> ExpandRow(const Row& row) {
    if (row.ranges.empty()) {
        return {row.path};
    }
    std::vector<std::string> names;
    std::vector<int> values;
    for (const auto& range : row.ranges) {
        values.push_back(range.first);
    }
    // Count through every combination, the last number fastest.
    while (true) {
        if (const auto name = FormatPattern(row.path, values)) {
            names.push_back(*name);
        }
        std::size_t k = values.size();
        // Numbers at their upper end go back to their lower end and carry to the left. At (1,1)
        // the second returns to 0 and the first becomes 2.
        while (k > 0 && values[k - 1] == row.ranges[k - 1].second) {
            values[k - 1] = row.ranges[k - 1].first;
            --k;
        }
        // Each number was at its upper end, so the last combination has already been added.
        if (k == 0) {
            return names;
        }
        ++values[k - 1];
    }
}

}  // namespace manifest
