#pragma once
// F1 in the report program and its history window: the help book's page
// about the report, in the program's own help window. UI thread only.
class QKeyEvent;

namespace report {

inline constexpr const char* kReportHelpPage = "report.html";

// Opens the page when the key is F1 (then true: the key is used).
bool ShowHelpOnF1(const QKeyEvent& event);

}  // namespace report
