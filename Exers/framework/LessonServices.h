#pragma once
// What an exercise window asks of the lesson it runs in: whether statistics
// are collected, storing a record or a kept recording, the report program,
// and the unit's scanning. The host provides them (host/HostLessonServices, installed when
// the library loads); tests install their own. With none installed,
// statistics are off, nothing is stored and nothing scans.
//
// Threads: UI thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One statistics record of the lesson.
struct LessonRecord {
    std::string exercise;  // the window's title
    std::string minutes;   // duration of the showing, whole minutes as text
    std::string text;      // the statistics text
    bool controlSlice = false;
    std::string values;  // the numbers behind the text as JSON (StatisticsValues)
};

// What the lesson archive remembers of the learner chosen for the lesson:
// the voice range and the control sound last accepted, each with the date
// of its lesson ("21.12.2026").
struct RememberedRange {
    int32_t low = 0;
    int32_t high = 0;
    std::string date;
};
struct RememberedTone {
    int32_t note = 0;       // key 0 ... 17
    int32_t deviation = 0;  // semitones
    std::string date;
};
struct LearnerMemory {
    std::optional<RememberedRange> voiceRange;
    std::optional<RememberedTone> controlSound;
    std::string problem;  // a short Russian note when the archive could not be read
};

// A recording the teacher keeps with the lesson ("В архив"), as the window
// has it: its samples and the contours it drew, one value per step.
struct KeptRecordingDraft {
    std::string exercise;  // the window's title
    std::string label;     // typed by the teacher; may be empty
    int32_t box = 1;       // 0: the upper box, 1: the lower
    int32_t sampleRate = 0;
    std::vector<int16_t> samples;
    double stepMs = 0;
    std::vector<double> pitchHz;     // empty when the window drew no pitch
    std::vector<double> loudnessDb;  // empty when the window drew no loudness
    double loudnessThresholdDb = 0;  // on the loudness contour's scale
    int32_t rangeLowHz = 0;
    int32_t rangeHighHz = 0;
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
    // Read when a tuning dialog opens; nothing when no learner was chosen
    // for the lesson or the archive has nothing of them. Never blocks long.
    virtual LearnerMemory Remembered() { return {}; }
    // Whether recordings can be kept with the lesson: a learner was chosen
    // for it and its store is open.
    virtual bool KeepsRecordings() { return false; }
    // Keeps the recording with the lesson's records; false when it was not
    // kept. Failures are the services' to show.
    virtual bool KeepRecording(const KeptRecordingDraft&) { return false; }
};

// The installed services, or ones that do nothing.
LessonServices& Lesson();
// Installs services that outlive every window (not owned); nullptr puts back
// the ones that do nothing. Returns the services installed before (nullptr
// for none).
LessonServices* SetLessonServices(LessonServices* services);
