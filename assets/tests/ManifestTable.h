#pragma once
// The table of staged files with the sizes the programs expect, read from the
// sizes.txt files of the asset families. One row per line:
//
//   jpg\buttons\ExitUp.bmp                 32x32
//   JPG\Games\Windmill\Windmill_%d.bmp     0..7  300x300
//   SOUNDS\Boat\%02d-s.wav                 1..18
//
// A name built at run time from a pattern carries one range per number in it
// (%d, %0Nd, or Qt's %1); several rows may share a pattern, e.g. a set of pictures whose
// sets have different part counts:
//
//   JPG\Games\Cars\Cars_%d_%d.bmp          0..0  0..6
//   JPG\Games\Cars\Cars_%d_%d.bmp          1..1  0..2
//
// The size is optional
// (pictures only). "optional" marks a file the programs
// look for but do without (a second help book). A path with blanks is written
// in double quotes. '#' starts a comment.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace manifest {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Row {
    std::string path;  // as the programs write it; a pattern when range is set
    std::vector<std::pair<int, int>> ranges;  // one per number of a pattern
    std::optional<Size> size;
    std::string where;
    bool optional = false;  // need not be staged  // file:line, for messages
};

struct Table {
    std::vector<Row> rows;
    std::vector<std::string> errors;  // lines that could not be read
};

Table ParseTable(const std::string& text, const std::string& fileName);
// Rows of every <assetsDir>/*/sizes.txt.
Table LoadTables(const std::filesystem::path& assetsDir);

// The names a row stands for: the path itself, or the pattern formatted with
// every combination of numbers from its ranges.
std::vector<std::string> ExpandRow(const Row& row);

// Fills the %d / %0Nd / %Nd of a pattern with values in order, and Qt's %1 ...
// %9 by number; nullopt when a value is left over or missing, or the pattern
// holds another conversion.
std::optional<std::string> FormatPattern(const std::string& pattern,
                                         const std::vector<int>& values);

// The same key for patterns that differ only in case, separators and how they
// write their numbers ("Windmill_%1.bmp" in the code, "Windmill_%d.bmp" in a table).
std::string PatternKey(const std::string& pattern);

}  // namespace manifest
