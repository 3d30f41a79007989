/*
 * Builds a throwaway installation under the system's temporary folder, makes it the working folder
 * of the whole process, and reads back what the tested code left there. The shell script standing
 * in for the report program and the test share just two files in the root: the script appends to
 * report_starts and reads report_exit. Database helpers open a connection per call, so no handle
 * or lock outlives them. The working folder is process-wide, so nested instances must be destroyed
 * in reverse order of creation.
 */
#include "support/LessonFolder.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace hosttest {
namespace fs = std::filesystem;
namespace {

fs::path SchemaFile() { return fs::path(ORVENA_SOURCE_DIR) / "report" / "schema.sql"; }

// Throws on an unreadable file, so a missing schema fails the test here instead of leaving a
// database without tables.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

LessonFolder::LessonFolder(bool withDatabase) : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "orvena-host-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::create_directories(root_ / "sessreport");
    if (withDatabase) {
        SQLite::Database db(DatabasePath().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(ReadAll(SchemaFile()));
    }
    // The script reads report_exit as it ends, so a status set while it runs still counts. The
    // temporary stream closes at the end of the statement, before anything can start the program.
    const fs::path program = root_ / "sessreport" / "sessreport";
    // Ends as a report closed without saving unless told otherwise.
    std::ofstream(program) << "#!/bin/sh\necho started \"$@\" >> \""
                           << (root_ / "report_starts").string() << "\"\nexit $(cat \""
                           << (root_ / "report_exit").string() << "\" 2>/dev/null || echo 1)\n";
    fs::permissions(program, fs::perms::owner_all);
    // Moved last: if an earlier step throws, no destructor runs to restore the old working folder.
    fs::current_path(root_);
}

LessonFolder::~LessonFolder() {
    fs::current_path(previous_);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void LessonFolder::ReportEndsWith(int exitStatus) const {
    std::ofstream(root_ / "report_exit") << exitStatus << "\n";
}

int LessonFolder::ReportStarts(int expectedAtLeast) const {
    return static_cast<int>(ReportStartLines(expectedAtLeast).size());
}

// With 0 expected, one reading is enough, even when report_starts does not exist yet. Otherwise
// the whole file is read again every 10 ms; after 30 seconds the lines found so far are returned,
// so the caller must still check their number.
std::vector<std::string> LessonFolder::ReportStartLines(int expectedAtLeast) const {
    // The report program is a process of its own; a loaded machine may start it late.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::vector<std::string> lines;
    while (std::chrono::steady_clock::now() < giveUp) {
        std::ifstream in(root_ / "report_starts");
        lines.clear();
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (static_cast<int>(lines.size()) >= expectedAtLeast) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
}

std::vector<std::string> LessonFolder::Rows() const {
    SQLite::Database db(DatabasePath().string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db,
                            "SELECT exercise_int, exercise_text, timer, full_text, note, is_gtest "
                            "FROM min_stats ORDER BY id");
    std::vector<std::string> rows;
    while (query.executeStep()) {
        std::string row;
        for (int c = 0; c < 6; ++c) {
            if (c) row += '|';
            row += query.getColumn(c).isNull() ? std::string("<null>")
                                               : query.getColumn(c).getString();
        }
        rows.push_back(row);
    }
    return rows;
}

// Opened without OPEN_CREATE: on a folder made without a database this throws instead of creating
// an empty one.
void LessonFolder::Execute(const std::string& sql) const {
    SQLite::Database db(DatabasePath().string(), SQLite::OPEN_READWRITE);
    db.exec(sql);
}

}  // namespace hosttest
