#pragma once
// The table of staged files with the sizes the programs expect, read from the
// sizes.txt files of the asset families. One row per line:
//
//   jpg\buttons\ExitUp.bmp                 32x32
//   JPG\Games\Windmill\Windmill_%d.bmp     0..7  300x300
//   SOUNDS\Boat\%02d-s.wav                 1..18
//
// A name built at run time from a pattern (one %d or %0Nd) carries its range;
// the size is optional (pictures only). "optional" marks a file the programs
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
  std::optional<std::pair<int, int>> range;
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
// every number of its range. Empty when the pattern is not one %d / %0Nd.
std::vector<std::string> ExpandRow(const Row& row);

// Formats a pattern holding exactly one %d or %0Nd; nullopt for anything else.
std::optional<std::string> FormatPattern(const std::string& pattern, int value);

}  // namespace manifest
