#pragma once
// The lesson services of the exercise windows as the library provides them:
// the statistics setting, the lesson's store (records and kept recordings), the report program and
// the driver's scanning with the polling thread's measuring mark, and what the lesson archive
// remembers of the chosen learner. Installed when the library loads. UI thread only.
#include "framework/LessonServices.h"

namespace vox {

class HostLessonServices final : public LessonServices {
public:
    bool StatisticsOn() override;
    void SaveRecord(const LessonRecord& record) override;
    void MarkReportDue() override;
    void StartReportProgram() override;
    bool StartScan() override;
    void StopScan() override;
    LearnerMemory Remembered() override;
    bool KeepsRecordings() override;
    bool KeepRecording(const KeptRecordingDraft& draft) override;
};

}  // namespace vox
