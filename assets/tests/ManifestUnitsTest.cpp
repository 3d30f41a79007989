// The pieces of the manifest check on small inputs: literal scanning, the size
// tables, which literals name data files, and the help page check.
#include <gtest/gtest.h>

#include "HtmlCheck.h"
#include "LiteralScanner.h"
#include "ManifestCheck.h"
#include "ManifestTable.h"

namespace manifest {
namespace {

// One scanner input and the texts expected from it, in source order. The texts are decoded values:
// adjacent literals are joined, escapes resolved and raw string delimiters removed.
struct ScanCase {
    const char* source;
    std::vector<std::string> literals;
};

TEST(ScanLiterals, FindsWhatTheCompilerSees) {
    // Most sources sit in raw strings, so the scanner meets doubled backslashes as they stand in a
    // real file, while the expected side holds the single ones they decode to. Two cases guard the
    // apostrophe: the quote inside '"' must not open a string, and the separator in 1'000 must not
    // open a character literal, or the text after it would be lost.
    const ScanCase cases[] = {
        {R"(Load("jpg\\buttons\\ExitUp.bmp");)", {"jpg\\buttons\\ExitUp.bmp"}},
        {R"(// Load("JPG\\Games\\Old.bmp");
          /* "SOUNDS\\Gone.wav" */ f("a");)",
         {"a"}},
        {R"(x = "JPG\\Games\\" /* folder */ "Windmill_0.bmp";)", {"JPG\\Games\\Windmill_0.bmp"}},
        {R"(a("one"); b("two");)", {"one", "two"}},
        {R"(c = '"'; s = "after";)", {"after"}},
        {R"(n = 1'000; s = "x.bmp";)", {"x.bmp"}},
        {R"(q = "say \"hi\".wav";)", {"say \"hi\".wav"}},
        {"r = R\"(JPG\\Raw.bmp)\";", {"JPG\\Raw.bmp"}},
        {"r = u8R\"xy(a)\"b)xy\";", {"a)\"b"}},
        {R"(QStringLiteral("forms/TForm1/IScrollTop.bmp"))", {"forms/TForm1/IScrollTop.bmp"}},
        {R"(s = u8"Мельница";)", {"Мельница"}},
    };
    for (const ScanCase& c : cases) {
        std::vector<std::string> texts;
        for (const Literal& literal : ScanLiterals(c.source)) {
            texts.push_back(literal.text);
        }
        // The source is printed on failure because the cases share one assertion.
        EXPECT_EQ(texts, c.literals) << c.source;
    }
}

TEST(ScanLiterals, CountsLinesPastCommentsAndRawStrings) {
    const auto literals = ScanLiterals("/* one\ntwo */\nR\"(a\nb)\"; \n\"third\"");
    // ASSERT ends the test here on a wrong count, so the indexing below cannot run past the end.
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(literals[0].line, 3);
    EXPECT_EQ(literals[1].line, 5);
}

TEST(SizeTable, ReadsRowsAndRejectsMalformedOnes) {
    const Table table = ParseTable(
        "# comment\n"
        "jpg\\buttons\\ExitUp.bmp   32x32\n"
        "JPG\\Games\\Windmill\\Windmill_%d.bmp  0..7  300x200  # frames\n"
        "\"Orvena-7 v1.4.chm\"\n"
        "SOUNDS\\Boat\\%02d-s.wav 1..18\n"
        "sound_help.chm optional\n"
        "JPG\\Games\\X_%d.bmp 40x40\n"  // pattern without its range
        "JPG\\Plain.bmp 0..3\n"         // range without a pattern
        "JPG\\Two_%d_%d.bmp 0..1\n"     // two numbers need two ranges
        "JPG\\Named_%s.bmp 0..1\n"      // a text cannot be counted through
        "JPG\\Back.bmp 5..1\n"
        "JPG\\Words.bmp big\n",
        "t/sizes.txt");
    // A malformed row is left out of rows and adds one error, without stopping the rows around it:
    // five of the eleven rows survive and six are reported.
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_TRUE(table.rows[4].optional);
    EXPECT_EQ(table.rows[0].size, (Size{32, 32}));
    EXPECT_EQ(table.rows[1].ranges, (std::vector<std::pair<int, int>>{{0, 7}}));
    EXPECT_EQ(table.rows[1].size, (Size{300, 200}));
    EXPECT_EQ(table.rows[2].path, "Orvena-7 v1.4.chm");
    // The Boat row has a range but no size, which is valid and leaves the size empty.
    EXPECT_FALSE(table.rows[3].size.has_value());
    EXPECT_EQ(table.errors.size(), 6u);
    EXPECT_NE(table.errors[0].find("t/sizes.txt:7"), std::string::npos);
}

TEST(SizeTable, ExpandsPatternsOverTheirRanges) {
    // Both ends of a range belong to it: 6..8 gives three names.
    const Row frames{"W_%d.bmp", {{6, 8}}, std::nullopt, "", false};
    EXPECT_EQ(ExpandRow(frames), (std::vector<std::string>{"W_6.bmp", "W_7.bmp", "W_8.bmp"}));
    // The width in %02d is kept, so 9 becomes 09 while 10 already fills it.
    const Row padded{"SOUNDS\\Boat\\%02d.wav", {{9, 10}}, std::nullopt, "", false};
    EXPECT_EQ(ExpandRow(padded),
              (std::vector<std::string>{"SOUNDS\\Boat\\09.wav", "SOUNDS\\Boat\\10.wav"}));
    // With two ranges the last number runs fastest, like the inner of two nested loops.
    const Row parts{"Cars_%d_%d.bmp", {{1, 2}, {0, 1}}, std::nullopt, "", false};
    EXPECT_EQ(ExpandRow(parts), (std::vector<std::string>{"Cars_1_0.bmp", "Cars_1_1.bmp",
                                                          "Cars_2_0.bmp", "Cars_2_1.bmp"}));
    // A width without a leading zero pads with spaces.
    EXPECT_EQ(FormatPattern("%3d", {7}), "  7");
    EXPECT_EQ(FormatPattern("T_%d_%d_Mask.bmp", {0, 4}), "T_0_4_Mask.bmp");
    EXPECT_FALSE(FormatPattern("%s.bmp", {1}).has_value());
    // A percent sign that starts no number placeholder makes the whole pattern fail; it is not
    // copied through as text.
    EXPECT_FALSE(FormatPattern("100%.bmp", {1}).has_value());
    EXPECT_FALSE(FormatPattern("A_%d_%d.bmp", {1}).has_value());
    // Qt's numbered placeholders, as QString::arg fills them.
    EXPECT_EQ(FormatPattern("JPG\\Games\\Windmill\\Windmill_%1.bmp", {7}),
              "JPG\\Games\\Windmill\\Windmill_7.bmp");
    // The number picks the value, not the position in the text: %2 takes 3 and %1 takes 0, giving
    // Cars_3_0.
    EXPECT_EQ(FormatPattern("Cars_%2_%1.bmp", {0, 3}), "Cars_3_0.bmp");
    // A pattern that skips %1 is refused, even though a value for %2 was given.
    EXPECT_FALSE(FormatPattern("Cars_%2.bmp", {0, 3}).has_value());
}

TEST(CheckReference, MatchesTheCodesPlaceholdersWithTheTables) {
    // The reference below differs from this row in case, separators and placeholder style, and
    // must still find it.
    const Table table = ParseTable("JPG\\Games\\W\\W_%d.bmp 0..1\n", "t");
    // A folder that cannot be opened gives an empty index rather than an exception, so every file
    // looked up counts as missing.
    const StageIndex nothing("/nonexistent-stage");
    const auto problems = CheckReference("jpg/games/w/W_%1.bmp", table, nothing);
    ASSERT_EQ(problems.size(), 2u);  // both frames looked for, neither staged
    EXPECT_NE(problems[0].find("W_0.bmp"), std::string::npos);
}

TEST(CheckReference, GathersEveryRowOfAPattern) {
    // The first row expands to C_0_0 and C_0_1, the second to C_1_0. Stopping at the first
    // matching row would report only two names.
    const Table table = ParseTable("J\\C_%d_%d.bmp 0..0 0..1\nJ\\C_%d_%d.bmp 1..1 0..0\n", "t");
    ASSERT_TRUE(table.errors.empty());
    const StageIndex nothing("/nonexistent-stage");
    // Three names, none staged: each is reported.
    EXPECT_EQ(CheckReference("J\\C_%d_%d.bmp", table, nothing).size(), 3u);
    // A bare name without its folder reaches the same rows.
    EXPECT_EQ(CheckReference("C_%d_%d.bmp", table, nothing).size(), 3u);
}

TEST(NamesDataFile, KnowsPicturesSoundsAndHelpFromOtherTexts) {
    // A path under a picture or sound folder counts even when it is only a prefix, such as
    // SOUNDS\M, and so does a bare name with a known extension. An extension alone, a program, an
    // ini file or a text with a line break does not.
    const std::pair<const char*, bool> cases[] = {
        {"jpg\\buttons\\ExitUp.bmp", true},
        {"JPG\\Games\\Windmill\\", true},
        {"SOUNDS\\M", true},
        {"forms/TGameForm/Image2.bmp", true},
        {"Salute_0.bmp", true},
        {"Windmill_%d.bmp", true},
        {"Orvena-7 v1.4.chm", true},
        {"windmill.html", true},
        {"Orvena-7 v1.4.chm::/windmill.html", true},
        {".\\jpg\\buttons\\HelpUp.bmp", true},
        {".bmp", false},
        {".wav", false},
        {"sessreport\\sessreport.exe", false},
        {".\\orvena.ini", false},
        {"Выход (F10)", false},
        {"", false},
        {"line\nJPG\\x.bmp", false},
    };
    for (const auto& [literal, expected] : cases) {
        EXPECT_EQ(NamesDataFile(literal), expected) << literal;
    }
}

TEST(CheckReference, AsksForTheRangeOfAnUnlistedPattern) {
    const Table empty;
    const StageIndex nothing("/nonexistent-stage");
    // Without a row there is no range to expand, so the result is one problem about the pattern
    // itself rather than one for each frame.
    const auto problems = CheckReference("JPG\\Games\\Kite\\Kite_%d.bmp", empty, nothing);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("pattern"), std::string::npos);
}

TEST(CheckReference, AcceptsAMissingOptionalFileOnly) {
    const Table table = ParseTable("sound_help.chm optional\n", "t/sizes.txt");
    const StageIndex nothing("/nonexistent-stage");
    EXPECT_TRUE(CheckReference("sound_help.chm", table, nothing).empty());
    // This name has no row in the table, so nothing excuses its absence.
    EXPECT_EQ(CheckReference("Orvena-7 v1.4.chm", table, nothing).size(), 1u);
}

TEST(CheckHtml, FindsTheFaultsOfAPage) {
    // A sound start shared by most cases, so that each of them fails only for the fault in its
    // body. The last two cases bring their own start because the fault lies there.
    const std::string head =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>t</title>"
        "</head><body>";
    const std::pair<std::string, bool> cases[] = {
        {head + "<p>Мельница &amp; ветер</p></body></html>", true},
        {head + "<p>open</body></html>", false},
        {head + "<p><b>crossed</p></b></body></html>", false},
        {head + "<p>a & b</p></body></html>", false},
        {head + "<p>1 < 2</p></body></html>", false},
        {head + "<p>\xD0</p></body></html>", false},  // cut UTF-8 sequence
        {"<html><body></body></html>", false},
        {"<!DOCTYPE html><html><head></head><body></body></html>", false},  // no charset
    };
    for (const auto& [page, good] : cases) {
        // An empty result means a good page; otherwise the returned text is printed with the page.
        EXPECT_EQ(CheckHtml(page).empty(), good) << page << "\n" << CheckHtml(page);
    }
    // Targets of href and src come back in page order, and the page need not be closed for them to
    // be found.
    EXPECT_EQ(Links(head + "<a href=\"index.html\">i</a><img src=\"pictures/cake.png\" "
                           "alt=\"c\"><a href=\"cake.html\">c</a>"),
              (std::vector<std::string>{"index.html", "pictures/cake.png", "cake.html"}));
}

}  // namespace
}  // namespace manifest
