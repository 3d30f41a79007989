#include "MemoryKeptRecordings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace report::testing {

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
        const double along =
            voiced ? static_cast<double>(i - spoken.silentSteps) / spoken.voicedSteps : 0.0;
        kept.contours.loudnessDb.push_back(voiced ? 62 - 4 * along : 28);
        kept.contours.pitchHz.push_back(
            voiced ? spoken.fromHz + (spoken.toHz - spoken.fromHz) * along : 0);
    }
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
    info.storedBytes = static_cast<int64_t>(count) + static_cast<int64_t>(steps) * 16;
    info.loudnessThresholdDb = 40;
    info.rangeLowHz = 150;
    info.rangeHighHz = 450;
    return kept;
}

int64_t MemoryKeptRecordings::Add(KeptRecordingData recording) {
    if (recording.info.id == 0) recording.info.id = nextId_;
    nextId_ = std::max(nextId_, recording.info.id) + 1;
    const int64_t id = recording.info.id;
    kept_[id] = std::move(recording);
    return id;
}

std::vector<KeptRecordingInfo> MemoryKeptRecordings::Recordings(const std::string& learnerKey) {
    ++recordingsCalls;
    if (failing) throw std::runtime_error("связь с сервером потеряна");
    std::vector<KeptRecordingInfo> infos;
    for (const auto& [id, kept] : kept_)
        if (kept.learnerKey == learnerKey) infos.push_back(kept.info);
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
    removedBefore.push_back(time);
    return static_cast<int>(std::erase_if(kept_, [&](const auto& entry) {
        return entry.second.learnerKey == learnerKey && entry.second.info.lessonTime < time;
    }));
}

}  // namespace report::testing
