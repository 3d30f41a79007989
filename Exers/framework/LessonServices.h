#pragma once
// What an exercise window asks of the lesson it runs in: whether statistics
// are collected, storing a record, the report program, and the unit's
// scanning. The host provides them (host/HostLessonServices, installed when
// the library loads); tests install their own. With none installed,
// statistics are off, nothing is stored and nothing scans.
//
// Threads: UI thread only.
#include <string>

// One statistics record of the lesson.
struct LessonRecord {
    std::string exercise;  // the window's title
    std::string minutes;   // duration of the showing, whole minutes as text
    std::string text;      // the statistics text
    bool controlSlice = false;
    std::string values;  // the numbers behind the text as JSON (StatisticsValues)
};

class LessonServices {
public:
    virtual ~LessonServices() = default;

    // The lesson's statistics setting.
    virtual bool StatisticsOn() = 0;
    // Stores one record. Failures are the services' to show.
    virtual void SaveRecord(const LessonRecord& record) = 0;
    // A record the end of the lesson should remind of was saved (the
    // closing question then starts the report program).
    virtual void MarkReportDue() = 0;
    // Starts the report program beside the lesson.
    virtual void StartReportProgram() = 0;
    // The unit scans (true when it does: the polling thread then hands the
    // measures to the window) / stops scanning.
    virtual bool StartScan() = 0;
    virtual void StopScan() = 0;
};

// The installed services, or ones that do nothing.
LessonServices& Lesson();
// Installs services that outlive every window (not owned); nullptr puts back
// the ones that do nothing. Returns the services installed before (nullptr
// for none).
LessonServices* SetLessonServices(LessonServices* services);
