/*
 * Passes each request to a short-lived ArchiveKeptRecordings built over the archive that the
 * callback returns at that moment. A null archive gives an empty list, nothing or 0, depending on
 * the method.
 */
#include "OpenArchiveRecordings.h"

#include "ArchiveKeptRecordings.h"

namespace report {

std::vector<KeptRecordingInfo> OpenArchiveRecordings::Recordings(const std::string& learnerKey) {
    // Asked once per call, so the null check and the use see the same archive; the pointer is not
    // kept.
    LessonArchive* archive = archive_();
    return archive ? ArchiveKeptRecordings(*archive).Recordings(learnerKey)
                   : std::vector<KeptRecordingInfo>{};
}

std::optional<KeptContours> OpenArchiveRecordings::Contours(int64_t id) {
    LessonArchive* archive = archive_();
    return archive ? ArchiveKeptRecordings(*archive).Contours(id) : std::nullopt;
}

std::optional<std::vector<int16_t>> OpenArchiveRecordings::Samples(int64_t id) {
    LessonArchive* archive = archive_();
    return archive ? ArchiveKeptRecordings(*archive).Samples(id) : std::nullopt;
}

int OpenArchiveRecordings::RemoveKeptBefore(const std::string& learnerKey,
                                            const std::string& time) {
    LessonArchive* archive = archive_();
    return archive ? ArchiveKeptRecordings(*archive).RemoveKeptBefore(learnerKey, time) : 0;
}

}  // namespace report
