#pragma once
// A recording the teacher kept with a lesson ("В архив" in the recording
// windows), as the history window sees it: a summary for lists, and the
// contours and samples, each loaded only when looked at, so that a learner
// with thousands of recordings opens at once.
//
// Threads: a source is one connection; use it from one thread at a time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace report {

// What the window drew while recording, one value per step.
struct KeptContours {
    double stepMs = 0;               // time between two values
    std::vector<double> pitchHz;     // 0 where no pitch was shown
    std::vector<double> loudnessDb;  // empty when the window drew none
};

struct KeptRecordingInfo {
    int64_t id = 0;          // the archive's own key for the recording
    std::string lessonKey;   // ArchivedLesson::key of its lesson
    std::string lessonTime;  // local ISO 8601 time of that lesson
    std::string exercise;    // the window's title
    std::string label;       // typed by the teacher; may be empty
    int32_t box = 0;         // 0: the upper box, 1: the lower
    int32_t sampleRate = 0;
    int64_t sampleCount = 0;
    int64_t storedBytes = 0;         // samples and contours as kept
    double loudnessThresholdDb = 0;  // the window's thresholds when kept
    int32_t rangeLowHz = 0;          // the voice range the window drew with
    int32_t rangeHighHz = 0;
};

class KeptRecordingSource {
public:
    virtual ~KeptRecordingSource() = default;
    // One learner's recordings (by LearnerKey), oldest first; reads neither
    // samples nor contours.
    virtual std::vector<KeptRecordingInfo> Recordings(const std::string& learnerKey) = 0;
    // Nothing when the recording is gone.
    virtual std::optional<KeptContours> Contours(int64_t id) = 0;
    virtual std::optional<std::vector<int16_t>> Samples(int64_t id) = 0;
    // Removes the recordings kept with lessons before the given local ISO
    // 8601 time; returns how many went.
    virtual int RemoveKeptBefore(const std::string& learnerKey, const std::string& time) = 0;
};

}  // namespace report
