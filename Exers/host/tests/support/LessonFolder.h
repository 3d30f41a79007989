#pragma once
// A temporary installation folder for one test: the working folder moves
// into it, with "sessreport\user_data" made from the installation's schema
// and a stand-in report program that notes each start, with its arguments,
// in "report_starts".
#include <filesystem>
#include <string>
#include <vector>

namespace hosttest {

class LessonFolder {
public:
    explicit LessonFolder(bool withDatabase = true);
    ~LessonFolder();
    LessonFolder(const LessonFolder&) = delete;
    LessonFolder& operator=(const LessonFolder&) = delete;

    std::filesystem::path Root() const { return root_; }
    std::filesystem::path DatabasePath() const { return root_ / "sessreport" / "user_data"; }
    // How often the stand-in report program has started (waits briefly for
    // a start that is still on its way).
    int ReportStarts(int expectedAtLeast = 0) const;
    // The stand-in report program ends with this status from now on (1, a
    // report closed without saving, until told).
    void ReportEndsWith(int exitStatus) const;
    // Each start as "started" and its arguments.
    std::vector<std::string> ReportStartLines(int expectedAtLeast = 0) const;
    // Rows of min_stats as "exercise_int|exercise_text|timer|full_text|note|is_gtest",
    // NULL shown as "<null>".
    std::vector<std::string> Rows() const;
    void Execute(const std::string& sql) const;

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

}  // namespace hosttest
