#pragma once
// Command-line mode: "sessreport -sql <statement>" runs one statement
// against the program folder's database, writes "sql_log.txt" and exits.
#include <optional>
#include <string>
#include <vector>

namespace report {

inline constexpr const char* kSqlSwitch = "-sql";
inline constexpr const char* kSqlLogName = "sql_log.txt";

// True when the arguments (without the program name) ask for this mode.
bool IsSqlCommandLine(const std::vector<std::string>& args);

// Runs the statement; answers the process exit code: 0 ran, 1 failed.
int RunSqlCommand(const std::string& programDir, const std::optional<std::string>& statement);

// Replaces the log's content with the text.
void WriteSqlLog(const std::string& programDir, const std::string& text);

}  // namespace report
