// One workstation of the concurrency test: saves `count` lessons of 20
// learners to the centre's server (the learners' names spelt its own way),
// every other lesson saved a second time with another teacher.
// archive_writer <socket folder> <database> <local archive> <worker> <count>
#include <iostream>
#include <string>

#include "LessonArchiving.h"

int main(int argc, char** argv) {
    if (argc != 6) return 2;
    report::ArchiveSettings settings;
    settings.onServer = true;
    settings.server.host = argv[1];
    settings.server.database = argv[2];
    settings.server.user = "therapist";
    const std::string local = argv[3];
    const int worker = std::stoi(argv[4]);
    const int count = std::stoi(argv[5]);
    for (int i = 0; i < count; ++i) {
        report::ArchivedLesson lesson;
        lesson.key = "written 2027-01-01T10:00:00." + std::to_string(i);
        lesson.dateTime = "2027-01-01T10:00:00";
        const std::string name = worker % 2 ? "Ученик " : "ученик  ";
        lesson.learner = name + std::to_string(i % 20);
        lesson.teacher = "Смирнова";
        for (const char* exercise : {"Мельница", "Торт", "Вертолёт"})
            lesson.records.push_back({exercise, "2", "Порог: 10", "", false, 4, "{}", {}});
        for (int save = 0; save < (i % 2 == 0 ? 2 : 1); ++save) {
            if (save == 1) lesson.teacher = "Иванова";
            if (const auto notice = report::KeepLesson(lesson, settings, local, 5000)) {
                std::cerr << notice->text << "\n";
                return 1;
            }
        }
    }
    return 0;
}
