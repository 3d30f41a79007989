#pragma once
// The recordings kept with the lessons of a lesson archive, as the history
// window reads them: lists from the summary table only, samples and contours
// from their side table one recording at a time. Over an open archive (the
// file or the centre's server), which must outlive this object; throws what
// the archive throws.
#include "KeptRecording.h"
#include "LessonArchive.h"

namespace report {

class ArchiveKeptRecordings final : public KeptRecordingSource {
public:
    explicit ArchiveKeptRecordings(LessonArchive& archive) : archive_(archive) {}

    std::vector<KeptRecordingInfo> Recordings(const std::string& learnerKey) override;
    std::optional<KeptContours> Contours(int64_t id) override;
    // Nothing also when the kept bytes are no longer a FLAC stream.
    std::optional<std::vector<int16_t>> Samples(int64_t id) override;
    int RemoveKeptBefore(const std::string& learnerKey, const std::string& time) override;

private:
    // Empty in an archive from before recordings were kept.
    bool Kept();

    LessonArchive& archive_;
};

}  // namespace report
