#pragma once
// Kept recordings held in memory, counting what is read, for the history
// window's tests until they run against the archive's own table.
#include <map>

#include "KeptRecording.h"
#include "LessonArchive.h"

namespace report::testing {

struct KeptRecordingData {
    KeptRecordingInfo info;
    std::string learnerKey;
    KeptContours contours;
    std::vector<int16_t> samples;
};

// A sentence said after some silence: loudness below, then above the
// threshold of 40 dB; the pitch gliding from one value to another; a tone
// as the samples, 10 ms steps at 8000 Hz.
struct Spoken {
    std::string learnerKey;
    std::string lessonKey;
    std::string lessonTime;
    std::string label;
    size_t silentSteps = 20;
    size_t voicedSteps = 100;
    double fromHz = 220;
    double toHz = 330;
};
KeptRecordingData SpokenRecording(const Spoken& spoken);
// The bytes the lesson's store and the archive keep of it.
ArchivedRecording StoredForm(const KeptRecordingData& recording);

// The recording put into the lesson's own store (its kept_recordings table) as
// the exercise library leaves it.
void KeepInLessonStore(const std::string& databasePath, const std::string& writtenAt,
                       const ArchivedRecording& recording);

class MemoryKeptRecordings : public KeptRecordingSource {
public:
    // Gives the recording the next id when it has none; answers the id.
    int64_t Add(KeptRecordingData recording);

    std::vector<KeptRecordingInfo> Recordings(const std::string& learnerKey) override;
    std::optional<KeptContours> Contours(int64_t id) override;
    std::optional<std::vector<int16_t>> Samples(int64_t id) override;
    int RemoveKeptBefore(const std::string& learnerKey, const std::string& time) override;

    bool failing = false;  // every read throws, as a server gone away
    int recordingsCalls = 0;
    int contoursCalls = 0;
    int samplesCalls = 0;
    std::vector<std::string> removedBefore;  // the times RemoveKeptBefore was given

private:
    std::map<int64_t, KeptRecordingData> kept_;  // by id: oldest first as the tests add them
    int64_t nextId_ = 1;
};

}  // namespace report::testing
