#pragma once
// The recordings kept in whichever lesson archive the history window has
// open, asked for afresh at every call: a server that went away is opened
// again by the window, so no reference to an old connection is held. With
// no archive open (the window has told why) there is nothing to list.
#include <functional>

#include "KeptRecording.h"
#include "LessonArchive.h"

namespace report {

class OpenArchiveRecordings final : public KeptRecordingSource {
public:
    explicit OpenArchiveRecordings(std::function<LessonArchive*()> archive)
        : archive_(std::move(archive)) {}

    std::vector<KeptRecordingInfo> Recordings(const std::string& learnerKey) override;
    std::optional<KeptContours> Contours(int64_t id) override;
    std::optional<std::vector<int16_t>> Samples(int64_t id) override;
    int RemoveKeptBefore(const std::string& learnerKey, const std::string& time) override;

private:
    std::function<LessonArchive*()> archive_;
};

}  // namespace report
