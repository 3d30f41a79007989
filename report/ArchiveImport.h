#pragma once
// A workstation's own archive file copied into the centre's server, by the
// settings window's button or "sessreport --import-archive <file>". A lesson
// the server already has is left as it is, so running it twice copies
// nothing twice.
#include <optional>
#include <string>
#include <vector>

#include "ArchiveSettings.h"
#include "LessonArchive.h"

namespace report {

struct ImportCount {
    int copied = 0;
    int present = 0;  // already on the server
};

ImportCount ImportArchive(LessonArchive& from, LessonArchive& to);

// "Перенесено занятий: 12, уже были на сервере: 3."
std::string ImportCountText(const ImportCount& count);

// "--import-archive <file>": the file named, or none for other arguments.
std::optional<std::string> ImportArgument(const std::vector<std::string>& args);

// Imports the file into the server of the settings, printing the outcome in
// Russian; the program's exit code.
int RunImportCommand(const ArchiveSettings& settings, const std::string& file);

}  // namespace report
