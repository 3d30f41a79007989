/*
 * Makes recordings for tests and keeps them in memory, in place of an archive. SpokenRecording
 * builds one from a short description; Add puts it into a map, from which the listing, contours
 * and samples are answered by learner or id. For tests that go through the databases, StoredForm
 * encodes such a recording, and KeepInLessonStore writes the encoded form into the store of a
 * running lesson. The call counters and the list of removal times let a test see what its subject
 * asked for, and the failing flag imitates a lost server.
 */
#include "MemoryKeptRecordings.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "KeptRecordingBytes.h"

namespace report::testing {

ArchivedRecording StoredForm(const KeptRecordingData& recording) {
    ArchivedRecording stored;
    stored.info = recording.info;
    stored.stepMs = recording.contours.stepMs;
    stored.flac = EncodeFlac(recording.samples, recording.info.sampleRate);
    stored.pitch = PackContour(recording.contours.pitchHz);
    stored.loudness = PackContour(recording.contours.loudnessDb);
    return stored;
}

void KeepInLessonStore(const std::string& databasePath, const std::string& writtenAt,
                       const ArchivedRecording& r) {
    // Opened without leave to create, so the database and its kept_recordings table must exist
    // already; otherwise this throws.
    SQLite::Database db(databasePath, SQLite::OPEN_READWRITE);
    SQLite::Statement insert(db,
                             "INSERT INTO kept_recordings (written_at, exercise, label, box, "
                             "sample_rate, sample_count, step_ms, loudness_threshold_db, "
                             "voice_low, voice_high, samples_flac, pitch_hz, loudness_db) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, writtenAt);
    insert.bind(2, r.info.exercise);
    insert.bind(3, r.info.label);
    insert.bind(4, r.info.box);
    insert.bind(5, r.info.sampleRate);
    insert.bind(6, r.info.sampleCount);
    insert.bind(7, r.stepMs);
    insert.bind(8, r.info.loudnessThresholdDb);
    insert.bind(9, r.info.rangeLowHz);
    insert.bind(10, r.info.rangeHighHz);
    insert.bind(11, r.flac.data(), static_cast<int>(r.flac.size()));
    insert.bind(12, r.pitch.data(), static_cast<int>(r.pitch.size()));
    // An empty string is bound as a blob of no bytes, not as NULL, because data() never returns a
    // null pointer.
    insert.bind(13, r.loudness.data(), static_cast<int>(r.loudness.size()));
    insert.exec();
}

KeptRecordingData SpokenRecording(const Spoken& spoken) {
    constexpr int kRate = 8000;
    constexpr double kStepMs = 10;
    constexpr double kPi = 3.14159265358979323846;
    KeptRecordingData kept;
    kept.learnerKey = spoken.learnerKey;
    kept.contours.stepMs = kStepMs;
    const size_t steps = spoken.silentSteps + spoken.voicedSteps;
    for (size_t i = 0; i < steps; ++i) {
        const bool voiced = i >= spoken.silentSteps;
        // Runs from 0 up to just below 1, so toHz is approached but not reached: four voiced steps
        // from 200 to 300 Hz give 200, 225, 250 and 275. With no voiced steps the division is
        // never carried out.
        const double along =
            voiced ? static_cast<double>(i - spoken.silentSteps) / spoken.voicedSteps : 0.0;
        kept.contours.loudnessDb.push_back(voiced ? 62 - 4 * along : 28);
        kept.contours.pitchHz.push_back(
            voiced ? spoken.fromHz + (spoken.toHz - spoken.fromHz) * along : 0);
    }
    // 80 samples to a step of 10 ms at 8000 Hz, so samples and contours last equally long.
    const size_t count = steps * kRate * static_cast<size_t>(kStepMs) / 1000;
    for (size_t i = 0; i < count; ++i)
        kept.samples.push_back(static_cast<int16_t>(
            i < spoken.silentSteps * kRate / 100 ? (i % 7) - 3
                                                 : 8000 * std::sin(2 * kPi * 200 * i / kRate)));
    KeptRecordingInfo& info = kept.info;
    info.lessonKey = spoken.lessonKey;
    info.lessonTime = spoken.lessonTime;
    info.exercise = "Интонограф";
    info.label = spoken.label;
    info.sampleRate = kRate;
    info.sampleCount = static_cast<int64_t>(count);
    // Made up, not measured: a byte for each sample and 16 for each step. 100 steps give 8000 +
    // 1600 = 9600.
    info.storedBytes = static_cast<int64_t>(count) + static_cast<int64_t>(steps) * 16;
    // Lies between the 28 of the silent steps and the voiced ones, which stay above 58.
    info.loudnessThresholdDb = 40;
    info.rangeLowHz = 150;
    info.rangeHighHz = 450;
    return kept;
}

int64_t MemoryKeptRecordings::Add(KeptRecordingData recording) {
    if (recording.info.id == 0) recording.info.id = nextId_;
    // Keeps the next id above each one used, given or assigned: after an id of 10, the next is at
    // least 11. Adding an id that is already there replaces that recording.
    nextId_ = std::max(nextId_, recording.info.id) + 1;
    const int64_t id = recording.info.id;
    kept_[id] = std::move(recording);
    return id;
}

std::vector<KeptRecordingInfo> MemoryKeptRecordings::Recordings(const std::string& learnerKey) {
    // Counted before the failure is thrown, so a test can count failed attempts too.
    ++recordingsCalls;
    if (failing) throw std::runtime_error("связь с сервером потеряна");
    std::vector<KeptRecordingInfo> infos;
    for (const auto& [id, kept] : kept_)
        if (kept.learnerKey == learnerKey) infos.push_back(kept.info);
    // Times are compared as text, which is right for ISO times of one layout. The stable sort
    // leaves recordings of the same time in the order they were collected.
    std::stable_sort(infos.begin(), infos.end(),
                     [](const auto& a, const auto& b) { return a.lessonTime < b.lessonTime; });
    return infos;
}

std::optional<KeptContours> MemoryKeptRecordings::Contours(int64_t id) {
    ++contoursCalls;
    if (failing) throw std::runtime_error("связь с сервером потеряна");
    const auto found = kept_.find(id);
    if (found == kept_.end()) return std::nullopt;
    return found->second.contours;
}

std::optional<std::vector<int16_t>> MemoryKeptRecordings::Samples(int64_t id) {
    ++samplesCalls;
    const auto found = kept_.find(id);
    if (found == kept_.end()) return std::nullopt;
    return found->second.samples;
}

int MemoryKeptRecordings::RemoveKeptBefore(const std::string& learnerKey, const std::string& time) {
    // Noted even when nothing is removed. The comparison below is strict: a lesson at exactly this
    // time keeps its recordings.
    removedBefore.push_back(time);
    return static_cast<int>(std::erase_if(kept_, [&](const auto& entry) {
        return entry.second.learnerKey == learnerKey && entry.second.info.lessonTime < time;
    }));
}

}  // namespace report::testing
