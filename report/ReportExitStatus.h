#pragma once
// How the report program ends, for the library that started it: 0 once the
// report or the results were saved, so that the launcher's closing reminder
// is not shown for a lesson that was saved.
namespace report {

inline constexpr int kReportSavedExitStatus = 0;
inline constexpr int kReportNotSavedExitStatus = 1;

}  // namespace report
