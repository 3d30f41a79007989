/*
 * Runs one SQL statement from the command line against the database in the program folder and
 * leaves the outcome in a log file. RunSqlCommand can end with a missing statement, an SQLite
 * error or success; each of these ends replaces the log before the exit code is returned, so the
 * log tells of the latest such run.
 */
#include "SqlCommand.h"

#include <SQLiteCpp/Exception.h>

#include <filesystem>
#include <fstream>

#include "ReportDatabase.h"
#include "platform/system/FileWrite.h"

namespace report {
namespace {

constexpr int kExitRan = 0;
constexpr int kExitFailed = 1;

std::string InFolder(const std::string& programDir, const char* name) {
    return (std::filesystem::path(programDir) / name).string();
}

}  // namespace

bool IsSqlCommandLine(const std::vector<std::string>& args) {
    return !args.empty() && args.front() == kSqlSwitch;
}

int RunSqlCommand(const std::string& programDir, const std::optional<std::string>& statement) {
    if (!statement) {
        WriteSqlLog(programDir, "Не задан SQL-запрос: после -sql нужен текст запроса");
        return kExitFailed;
    }
    try {
        ReportDatabase db(InFolder(programDir, ReportDatabase::kFileName));
        db.Execute(*statement);
    } catch (const SQLite::Exception& e) {
        // The failed statement follows the error text on a line of its own.
        WriteSqlLog(programDir,
                    std::string("SQLite::Exception: ") + e.what() + "\r\n" + *statement);
        return kExitFailed;
    }
    WriteSqlLog(programDir, *statement);
    return kExitRan;
}

void WriteSqlLog(const std::string& programDir, const std::string& text) {
    platform::WriteFileWhole(InFolder(programDir, kSqlLogName), text);
}

}  // namespace report
