#pragma once
// Lessons of this computer not yet on the centre's server, kept in the local
// archive beside the lessons themselves. A lesson leaves the outbox only after
// the server has committed it; sending it again (after a failure between the
// two) replaces it there, so every lesson reaches the server exactly once.
#include <string>

#include "LessonArchive.h"

namespace report {

class LessonOutbox {
public:
    explicit LessonOutbox(LessonArchive& local) : local_(local) {}

    int Count();
    void Hold(const std::string& lessonKey);
    // Sends every held lesson, oldest first; throws what the server throws,
    // keeping what was not sent. Answers how many were sent.
    int SendTo(LessonArchive& server);

private:
    LessonArchive& local_;
};

}  // namespace report
