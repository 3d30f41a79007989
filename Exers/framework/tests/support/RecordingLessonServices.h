#pragma once
// Lesson services for tests: they record what the window asked for and
// answer with the statistics setting the test chose. Installed for the
// lifetime of the object; the services installed before come back after it.
#include <string>
#include <vector>

#include "framework/LessonServices.h"

class RecordingLessonServices final : public LessonServices {
public:
    RecordingLessonServices() : previous(SetLessonServices(this)) {}
    ~RecordingLessonServices() override { SetLessonServices(previous); }
    RecordingLessonServices(const RecordingLessonServices&) = delete;
    RecordingLessonServices& operator=(const RecordingLessonServices&) = delete;

    bool StatisticsOn() override { return statisticsOn; }
    void SaveRecord(const LessonRecord& record) override { records.push_back(record); }
    void MarkReportDue() override { ++reportsDue; }
    void StartReportProgram() override { ++reportStarts; }
    bool StartScan() override {
        scanning = true;
        ++scanStarts;
        return true;
    }
    void StopScan() override {
        scanning = false;
        ++scanStops;
    }
    bool KeepsRecordings() override { return keepsRecordings; }
    bool KeepRecording(const KeptRecordingDraft& draft) override {
        kept.push_back(draft);
        return true;
    }

    bool statisticsOn = false;
    std::vector<LessonRecord> records;
    int reportsDue = 0;
    int reportStarts = 0;
    bool scanning = false;
    int scanStarts = 0;
    int scanStops = 0;
    bool keepsRecordings = false;
    std::vector<KeptRecordingDraft> kept;

private:
    LessonServices* previous;
};
