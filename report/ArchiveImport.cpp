/*
 * Copies the lessons that one archive has and another lacks, matched by key, and wraps this as a
 * command with console messages and an exit code. Opening either archive or copying may throw;
 * RunImportCommand turns that into a message.
 */
#include "ArchiveImport.h"

#include <iostream>

#include "ArchiveLocation.h"

namespace report {

ImportCount ImportArchive(LessonArchive& from, LessonArchive& to) {
    ImportCount count;
    for (ArchivedLesson& lesson : from.Lessons("")) {
        // Asked before the recordings are read, so a lesson that is already there costs no reading
        // of its audio.
        if (to.Has(lesson.key)) {
            ++count.present;
            continue;
        }
        lesson.recordings = from.RecordingsOf(lesson.key);  // one lesson's bytes at a time
        to.Store(lesson);
        ++count.copied;
    }
    return count;
}

std::string ImportCountText(const ImportCount& count) {
    return "Перенесено занятий: " + std::to_string(count.copied) +
           ", уже были на сервере: " + std::to_string(count.present) + ".";
}

std::optional<std::string> ImportArgument(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "--import-archive") return args[1];
    return std::nullopt;
}

// Returns 2 when no server is chosen, before any archive is opened, 1 when an exception ends the
// import, and 0 otherwise, even if nothing was copied.
int RunImportCommand(const ArchiveSettings& settings, const std::string& file) {
    if (!settings.onServer) {
        std::cerr << "Архив центра не выбран: в настройках архива занятий укажите сервер "
                     "центра (orvena.ini, раздел [archive]).\n";
        return 2;
    }
    try {
        LessonArchive from(file);  // an older file is brought up to date first
        LessonArchive to(ConnectToServer(settings.server));
        std::cout << ImportCountText(ImportArchive(from, to)) << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "Архив " << file
                  << " не перенесён: " << ArchiveFailureText(e, LessonArchive::kBusyTimeoutMs)
                  << ".\n";
        return 1;
    }
}

}  // namespace report
