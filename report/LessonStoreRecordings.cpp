/*
 * Serves an in-memory list of recordings through the KeptRecordingSource interface. The
 * constructor numbers them and fills in what the list entries need; contours and samples are
 * unpacked anew at each request.
 */
#include "LessonStoreRecordings.h"

#include "KeptRecordingBytes.h"

namespace report {

LessonStoreRecordings::LessonStoreRecordings(std::vector<ArchivedRecording> recordings,
                                             const std::string& lessonKey)
    : recordings_(std::move(recordings)) {
    int64_t id = 0;
    for (ArchivedRecording& recording : recordings_) {
        // Ids run from 1 without gaps, which lets Find turn an id into an index; recordings_ must
        // therefore not be reordered or shortened.
        recording.info.id = ++id;
        recording.info.lessonKey = lessonKey;
        // Sums the packed sizes: 1000 bytes of sound and two contours of 200 give 1400.
        recording.info.storedBytes = static_cast<int64_t>(
            recording.flac.size() + recording.pitch.size() + recording.loudness.size());
    }
}

std::vector<KeptRecordingInfo> LessonStoreRecordings::Recordings(const std::string&) {
    std::vector<KeptRecordingInfo> infos;
    infos.reserve(recordings_.size());
    for (const ArchivedRecording& recording : recordings_) infos.push_back(recording.info);
    return infos;
}

std::optional<KeptContours> LessonStoreRecordings::Contours(int64_t id) {
    const ArchivedRecording* recording = Find(id);
    if (!recording) return std::nullopt;
    return KeptContours{recording->stepMs, UnpackContour(recording->pitch),
                        UnpackContour(recording->loudness)};
}

std::optional<std::vector<int16_t>> LessonStoreRecordings::Samples(int64_t id) {
    const ArchivedRecording* recording = Find(id);
    if (!recording) return std::nullopt;
    return DecodeFlac(recording->flac);
}

int LessonStoreRecordings::RemoveKeptBefore(const std::string&, const std::string&) { return 0; }

const ArchivedRecording* LessonStoreRecordings::Find(int64_t id) const {
    // The bounds check comes before the subtraction, so id 0 or one past the end gives null; id 1
    // is index 0.
    if (id < 1 || id > static_cast<int64_t>(recordings_.size())) return nullptr;
    return &recordings_[static_cast<size_t>(id - 1)];
}

}  // namespace report
