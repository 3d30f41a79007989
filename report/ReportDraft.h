#pragma once
// What the teacher typed and has not yet saved in the report: the header
// fields and the note in the editor. Kept in a file beside the database while
// the program runs and removed when it ends normally, so a file found at start
// means the program ended abnormally.
#include <optional>
#include <string>

namespace report {

struct ReportDraft {
    std::string learner;
    std::string group;
    std::string teacher;
    std::optional<int> noteId;  // the record whose note was being edited
    std::string note;
};

inline constexpr const char* kDraftFileName = "report_draft.json";

bool WriteReportDraft(const std::string& path, const ReportDraft& draft);
// nullopt when there is no draft or it cannot be read.
std::optional<ReportDraft> ReadReportDraft(const std::string& path);

}  // namespace report
