// What a kept recording costs: its bytes as FLAC against the raw samples,
// encoding and decoding time, and listing a learner's 1000 recordings from
// the archive file. Voices of several pitches and levels, a glide, breath
// noise and a pause, from the virtual unit's own signal scripts; each
// recording lasts 5 s, as the windows' shortest control time.
// Built, never run by the tests.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/usblink/ScriptSource.h"
#include "report/ArchiveKeptRecordings.h"
#include "report/KeptRecordingBytes.h"
#include "report/LessonArchive.h"

namespace {

constexpr int32_t kRate = 23438;
constexpr size_t kFiveSeconds = 117188;

const char* const kVoices[] = {
    "silence 0.4 s; vowel 120 Hz а -20 dB 1.2 s; silence 0.2 s; vowel 140 Hz о -14 dB 1.5 s",
    "silence 0.3 s; vowel 230 Hz и -30 dB 1 s; vowel 260 Hz у -18 dB 1.4 s; silence",
    "silence 0.2 s; vowel 330 Hz э -8 dB 2 s; noise -45 dB 0.5 s; vowel 300 Hz ы -12 dB 1 s",
    "silence 0.3 s; sweep 250-550 Hz -12 dB 3 s; silence",
    "noise -50 dB 1 s; vowel 180 Hz а -24 dB 2.5 s harmonics 20; noise -40 dB 1 s",
};

std::vector<int16_t> Voice(int index) {
    usblink::ScriptSource source(*usblink::ParseSignalScript(kVoices[index], nullptr));
    std::vector<int16_t> samples(kFiveSeconds);
    source.Pull(samples.data(), samples.size());
    return samples;
}

void FlacOfAVoice(benchmark::State& state) {
    const std::vector<int16_t> samples = Voice(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string flac = report::EncodeFlac(samples, kRate);
        bytes = flac.size();
        benchmark::DoNotOptimize(report::DecodeFlac(flac));
    }
    state.counters["raw_bytes"] = static_cast<double>(samples.size() * 2);
    state.counters["flac_bytes"] = static_cast<double>(bytes);
    state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(samples.size() * 2);
}
BENCHMARK(FlacOfAVoice)->DenseRange(0, std::size(kVoices) - 1)->Unit(benchmark::kMillisecond);

void ListAThousandRecordings(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("history.db")).toStdString();
    report::LessonArchive archive(path);
    report::ArchivedRecording recording;
    recording.info.exercise = "Интонограф";
    recording.info.label = "Мама пришла?";
    recording.info.sampleRate = kRate;
    recording.info.sampleCount = kFiveSeconds;
    recording.flac = report::EncodeFlac(Voice(1), kRate);
    recording.pitch = report::PackContour(std::vector<double>(94, 240));
    for (int lesson = 0; lesson < 100; ++lesson) {
        report::ArchivedLesson kept;
        kept.key = "written " + std::to_string(lesson);
        kept.dateTime = "2026-" + std::to_string(1000 + lesson);
        kept.learner = "Петров";
        kept.recordings = std::vector<report::ArchivedRecording>(10, recording);
        archive.Store(kept);
    }
    report::ArchiveKeptRecordings source(archive);
    for (auto _ : state) benchmark::DoNotOptimize(source.Recordings(report::LearnerKey("Петров")));
    state.counters["archive_mb"] =
        static_cast<double>(QFileInfo(QString::fromStdString(path)).size()) / 1e6;
}
BENCHMARK(ListAThousandRecordings)->Unit(benchmark::kMillisecond);

}  // namespace
