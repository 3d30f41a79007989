#pragma once
// The recordings kept in the lesson being reported, as the lesson's own store
// holds them (they reach the archive only when the lesson is saved, after
// the report is written). Every one belongs to the lesson of `lessonKey`.
#include <vector>

#include "KeptRecording.h"
#include "LessonArchive.h"

namespace report {

class LessonStoreRecordings final : public KeptRecordingSource {
public:
    // Ids are the places in `recordings`, from 1.
    LessonStoreRecordings(std::vector<ArchivedRecording> recordings, const std::string& lessonKey);

    // Any learner: the store holds one lesson.
    std::vector<KeptRecordingInfo> Recordings(const std::string& learnerKey) override;
    std::optional<KeptContours> Contours(int64_t id) override;
    std::optional<std::vector<int16_t>> Samples(int64_t id) override;
    // Removing is the archive's; the lesson's store keeps its recordings.
    int RemoveKeptBefore(const std::string& learnerKey, const std::string& time) override;

private:
    const ArchivedRecording* Find(int64_t id) const;

    std::vector<ArchivedRecording> recordings_;
};

}  // namespace report
