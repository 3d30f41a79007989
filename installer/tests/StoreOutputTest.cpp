/*
 * Tables of literal input check how driver-store listings are split and searched and how an
 * installer's output is judged. Package and Listing assemble a listing line by line, so a case
 * names just the package and provider it is about. A failed expectation prints the case's label or
 * its input text, which tells the rows of a table apart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "StoreOutput.h"

namespace installer {
namespace {

using Lines = std::vector<std::string>;

// A provider line with the name from the 30th character.
std::string Provider(const std::string& name) { return std::string(29, '.') + name; }

// Seven lines: the published name is second, the provider third, and the last four are filler that
// keeps the count.
Lines Package(const std::string& name, const std::string& provider) {
    return {"Published name:", name, Provider(provider), "c", "v", "s", "d"};
}

// Two heading lines come first, so the first package has its name at index 3 and its provider at
// index 4. The blank line after each package makes the next one start eight lines on.
Lines Listing(const std::vector<Lines>& packages) {
    Lines lines = {"title", ""};
    for (const Lines& package : packages) {
        lines.insert(lines.end(), package.begin(), package.end());
        lines.push_back("");
    }
    return lines;
}

// A final line break closes the last line instead of opening an empty one, so "\n" is one empty
// line, while a blank line in the middle is kept.
TEST(StoreOutputTest, TextSplitsIntoLinesLikeATextList) {
    const std::vector<std::pair<std::string, Lines>> cases = {
        {"", {}}, {"\n", {""}}, {"a", {"a"}}, {"a\r\nb\n", {"a", "b"}}, {"a\n\nb", {"a", "", "b"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(SplitLines(text), lines) << text;
}

TEST(StoreOutputTest, MakerPackagesAreFoundByTheirProviderLine) {
    struct Case {
        const char* what;
        Lines lines;
        Lines names;
        // Index of a line the search needed and did not get. Four lines fill indexes 0 to 3, so
        // the cut package reports 4; no output at all reports 1, the same as a lone title.
        std::optional<size_t> missingLine;
    };
    // Without blank lines the second package starts at index 9 instead of 10, and both layouts
    // must be read.
    const std::vector<Case> cases = {
        {"empty store", Listing({}), {}, std::nullopt},
        {"both provider names",
         Listing({Package("a.rules", "Silicon Labs Software"), Package("b.rules", "Other Maker"),
                  Package("c.rules", "Silicon Laboratories Inc.")}),
         {"a.rules", "c.rules"},
         std::nullopt},
        {"provider text must match to its end",
         Listing({Package("a.rules", "Silicon Laboratories Inc. "),
                  Package("b.rules", "silicon laboratories inc.")}),
         {},
         std::nullopt},
        {"provider one column off",
         Listing({{"x", "a.rules", "." + Provider("Silicon Labs Software"), "", "", "", ""}}),
         {},
         std::nullopt},
        {"packages without blank lines between",
         {"title", "", "h", "a", Provider("Silicon Labs Software"), "", "", "", "", "h", "b",
          Provider("Silicon Labs Software"), "", "", "", ""},
         {"a", "b"},
         std::nullopt},
        {"no output at all", {}, {}, 1},
        {"only a title", {"title"}, {}, 1},
        {"a package cut short", {"title", "", "h", "a"}, {}, 4},
    };
    for (const Case& c : cases) {
        const MakerPackages found = FindMakerPackages(c.lines);
        EXPECT_EQ(found.names, c.names) << c.what;
        EXPECT_EQ(found.missingLine, c.missingLine) << c.what;
    }
}

// The value must be exactly 1 once surrounding white space is dropped, so 10 fails. Colons in the
// path of an earlier line do no harm, an error line after the count does, and text without a colon
// is taken whole.
TEST(StoreOutputTest, InstallIsJudgedByTheValueAfterTheLastColon) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Обработка: /a:b/x.inf\nУстановлено пакетов: 1\n", true},
        {"Установлено пакетов:\t1 \r\n", true},
        {"1", true},
        {"Установлено пакетов: 0\n", false},
        {"Установлено пакетов: 10\n", false},
        {"Установлено пакетов: 1\nОшибка: нет доступа\n", false},
        {"", false},
    };
    for (const auto& [output, succeeded] : cases) {
        EXPECT_EQ(InstallSucceeded(output), succeeded) << output;
    }
}

}  // namespace
}  // namespace installer
