/*
 * Holds one process-wide pointer to the installed services; Lesson falls back to a do-nothing
 * object while it is null, so callers need no null check.
 */
#include "framework/LessonServices.h"

namespace {

class NoLessonServices final : public LessonServices {
public:
    bool StatisticsOn() override { return false; }
    void SaveRecord(const LessonRecord&) override {}
    void MarkReportDue() override {}
    void StartReportProgram() override {}
    bool StartScan() override { return false; }
    void StopScan() override {}
};

// Constant-initialised, so services installed while the library loads stay.
LessonServices* installed = nullptr;

}  // namespace

LessonServices& Lesson() {
    static NoLessonServices none;
    return installed ? *installed : none;
}

// Returning the previous pointer lets a caller put it back afterwards.
LessonServices* SetLessonServices(LessonServices* services) {
    LessonServices* previous = installed;
    installed = services;
    return previous;
}
