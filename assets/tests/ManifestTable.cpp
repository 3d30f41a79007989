#include "ManifestTable.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace manifest {
namespace {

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
    const std::string where = fileName + ":" + std::to_string(number);
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) {
      line.erase(hash);
    }
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.empty()) {
      continue;
    }
    Row row{fields[0], std::nullopt, std::nullopt, where, false};
    bool good = fields.size() <= 4;
    std::smatch match;
    for (std::size_t f = 1; f < fields.size() && good; ++f) {
      if (!row.range && std::regex_match(fields[f], match, kRange)) {
        row.range = std::make_pair(std::stoi(match[1]), std::stoi(match[2]));
        good = row.range->first <= row.range->second;
      } else if (fields[f] == "optional") {
        row.optional = true;
      } else if (!row.size && std::regex_match(fields[f], match, kSize)) {
        row.size = Size{std::stoi(match[1]), std::stoi(match[2])};
      } else {
        good = false;
      }
    }
    const bool isPattern = row.path.find('%') != std::string::npos;
    if (good && isPattern != row.range.has_value()) {
      good = false;  // a pattern needs its range, a plain name must not have one
    }
    if (good && isPattern && !FormatPattern(row.path, row.range->first)) {
      good = false;
    }
    if (good) {
      table.rows.push_back(std::move(row));
    } else {
      table.errors.push_back(where + ": cannot read \"" + line + "\"");
    }
  }
  return table;
}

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

std::optional<std::string> FormatPattern(const std::string& pattern, int value) {
  static const std::regex kOne(R"(([^%]*)%(0?)(\d*)d([^%]*))");
  std::smatch match;
  if (!std::regex_match(pattern, match, kOne)) {
    return std::nullopt;
  }
  std::string digits = std::to_string(value);
  const std::size_t width = match[3].length() > 0 ? std::stoul(match[3]) : 0;
  if (digits.size() < width) {
    digits.insert(0, width - digits.size(), match[2].length() > 0 ? '0' : ' ');
  }
  return match[1].str() + digits + match[4].str();
}

std::vector<std::string> ExpandRow(const Row& row) {
  if (!row.range) {
    return {row.path};
  }
  std::vector<std::string> names;
  for (int i = row.range->first; i <= row.range->second; ++i) {
    if (const auto name = FormatPattern(row.path, i)) {
      names.push_back(*name);
    }
  }
  return names;
}

}  // namespace manifest
