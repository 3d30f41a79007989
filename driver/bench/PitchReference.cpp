// pitch_reference: the unit's pitch rule and the precise estimator, each run
// through the driver's measures, against a reference pitch listing (Praat's:
// one "time_s f0_hz" line per frame, 0 where it hears no voice), one driver
// pitch value at a time. Prints a Markdown table per voice, per kind of voice
// (the label's first word) and pooled.
//   pitch_reference [--frames out.csv] label voice.wav listing.txt [label ...]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/OfflineAnalyser.h"
#include "driver/Pitch.h"
#include "driver/PrecisePitch.h"
#include "platform/usblink/UnitStream.h"
#include "platform/usblink/WavSource.h"

namespace {

using driver::PitchMethod;

constexpr double kRate = usblink::kUnitSampleRate;
// Where in its window each estimator's value is compared with the
// reference: the middle of the samples it reads for a 200 Hz voice.
constexpr double kLag200 = kRate / 200;
constexpr double kRuleOffset = (driver::kCorrelationSpan + kLag200) / 2;
constexpr double kPreciseOffset = (driver::kPreciseSpan + kLag200) / 2;
// Further off than half an octave counts as an octave error.
constexpr double kOctaveCents = 600;

struct ReferenceFrame {
    double time = 0;
    double hz = 0;
};

std::optional<std::vector<ReferenceFrame>> LoadListing(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::vector<ReferenceFrame> frames;
    ReferenceFrame frame;
    while (in >> frame.time >> frame.hz) frames.push_back(frame);
    if (frames.empty() || !in.eof()) return std::nullopt;
    return frames;
}

// The reference at a time: the nearest frame says whether there is a voice;
// between two voiced frames the pitch is interpolated on the octave scale.
double ReferenceAt(const std::vector<ReferenceFrame>& frames, double time) {
    const auto after =
        std::lower_bound(frames.begin(), frames.end(), time,
                         [](const ReferenceFrame& frame, double t) { return frame.time < t; });
    if (after == frames.begin()) return frames.front().hz;
    if (after == frames.end()) return frames.back().hz;
    const auto before = after - 1;
    const auto nearest = time - before->time < after->time - time ? before : after;
    if (nearest->hz == 0 || before->hz == 0 || after->hz == 0) return nearest->hz;
    const double share = (time - before->time) / (after->time - before->time);
    return before->hz * std::pow(after->hz / before->hz, share);
}

// The driver's pitch values of the samples, one per window, as the unit's
// stream would produce them.
std::vector<double> DriverPitch(const std::vector<int16_t>& samples, PitchMethod method) {
    auto analyser = std::make_unique<driver::OfflineAnalyser>();
    analyser->SetPitchMethod(method);
    std::vector<double> values;
    analyser->Feed(samples.data(), samples.size(), [&](const driver::MeasureRow& row) {
        if (row.hasF0) values.push_back(row.f0);
    });
    return values;
}

struct Tally {
    int referenceVoiced = 0, dropped = 0, octaveErrors = 0;
    int referenceUnvoiced = 0, pitchGiven = 0;
    std::vector<double> cents;

    void Add(double reference, double estimate) {
        if (reference == 0) {
            ++referenceUnvoiced;
            if (estimate != 0) ++pitchGiven;
            return;
        }
        ++referenceVoiced;
        if (estimate == 0) {
            ++dropped;
            return;
        }
        const double c = std::abs(1200 * std::log2(estimate / reference));
        if (c > kOctaveCents)
            ++octaveErrors;
        else
            cents.push_back(c);
    }

    void Merge(const Tally& other) {
        referenceVoiced += other.referenceVoiced;
        dropped += other.dropped;
        octaveErrors += other.octaveErrors;
        referenceUnvoiced += other.referenceUnvoiced;
        pitchGiven += other.pitchGiven;
        cents.insert(cents.end(), other.cents.begin(), other.cents.end());
    }
};

double Percent(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * (values.size() - 1) + 0.5)];
}

void PrintHeader() {
    std::printf(
        "| voice | estimator | ref. voiced | dropped | octave | median cents | 90%% cents | ref. "
        "unvoiced | pitch given |\n|---|---|---|---|---|---|---|---|---|\n");
}

void PrintRow(const std::string& label, const char* estimator, const Tally& t) {
    std::printf("| %s | %s | %d | %.1f%% | %.1f%% | %.1f | %.1f | %d | %.1f%% |\n", label.c_str(),
                estimator, t.referenceVoiced, Percent(t.dropped, t.referenceVoiced),
                Percent(t.octaveErrors, t.referenceVoiced - t.dropped), Quantile(t.cents, 0.5),
                Quantile(t.cents, 0.9), t.referenceUnvoiced,
                Percent(t.pitchGiven, t.referenceUnvoiced));
}

int Usage() {
    std::fprintf(stderr,
                 "Использование: pitch_reference [--frames кадры.csv] название голос.wav "
                 "высоты.txt [...]\n"
                 "Сравнивает оба способа определения высоты голоса с эталонным списком "
                 "высот (строки «время_с частота_Гц», 0 — нет голоса).\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    std::FILE* frames = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--frames") == 0) {
        frames = std::fopen(argv[2], "w");
        if (frames == nullptr) {
            std::fprintf(stderr, "Не удалось создать файл %s\n", argv[2]);
            return 1;
        }
        std::fprintf(frames,
                     "voice,window_s,rule_reference_hz,rule_hz,precise_reference_hz,precise_hz\n");
        first = 3;
    }
    if (argc <= first || (argc - first) % 3 != 0) return Usage();

    PrintHeader();
    struct Kind {
        std::string name;
        Tally rule, precise;
    };
    std::vector<Kind> kinds;  // voices of one kind follow each other
    for (int i = first; i < argc; i += 3) {
        const std::string label = argv[i];
        std::string error;
        const auto samples = usblink::LoadAudioFile(argv[i + 1], kRate, &error);
        if (!samples) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const auto listing = LoadListing(argv[i + 2]);
        if (!listing) {
            std::fprintf(stderr, "Не удалось прочитать список высот %s\n", argv[i + 2]);
            return 1;
        }
        const auto rule = DriverPitch(*samples, PitchMethod::Rule);
        const auto precise = DriverPitch(*samples, PitchMethod::Precise);
        Tally ruleTally, preciseTally;
        for (size_t k = 0; k < rule.size() && k < precise.size(); ++k) {
            const double start = static_cast<double>(k * driver::kPitchWindow);
            const double ruleReference = ReferenceAt(*listing, (start + kRuleOffset) / kRate);
            const double preciseReference = ReferenceAt(*listing, (start + kPreciseOffset) / kRate);
            ruleTally.Add(ruleReference, rule[k]);
            preciseTally.Add(preciseReference, precise[k]);
            if (frames != nullptr)
                std::fprintf(frames, "%s,%.4f,%.3f,%.3f,%.3f,%.3f\n", label.c_str(), start / kRate,
                             ruleReference, rule[k], preciseReference, precise[k]);
        }
        PrintRow(label, "rule", ruleTally);
        PrintRow(label, "precise", preciseTally);
        const std::string kind = label.substr(0, label.find(' '));
        if (kinds.empty() || kinds.back().name != kind) kinds.push_back({kind, {}, {}});
        kinds.back().rule.Merge(ruleTally);
        kinds.back().precise.Merge(preciseTally);
    }
    Tally pooledRule, pooledPrecise;
    for (const auto& kind : kinds) {
        PrintRow("**" + kind.name + "**", "rule", kind.rule);
        PrintRow("**" + kind.name + "**", "precise", kind.precise);
        pooledRule.Merge(kind.rule);
        pooledPrecise.Merge(kind.precise);
    }
    PrintRow("**pooled**", "rule", pooledRule);
    PrintRow("**pooled**", "precise", pooledPrecise);
    if (frames != nullptr) std::fclose(frames);
    return 0;
}
