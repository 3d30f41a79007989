// pitch_reference: the unit's pitch rule and the precise estimator, each run
// through the driver's measures, against a reference pitch listing (one
// "time_s f0_hz" line per frame, 0 where there is no voice), one driver pitch
// value at a time; a second listing of the same file (Praat's, or "-") is
// scored the same way at the precise estimator's times. Prints a Markdown
// table per voice, per kind of voice (the label's first word) and pooled,
// then the raw pitch accuracy and the estimators' cost per kind.
//   pitch_reference [--frames out.csv] [--summary] label voice.wav reference.txt
//                   other.txt|- [label ...]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PitchTally.h"
#include "driver/OfflineAnalyser.h"
#include "driver/Pitch.h"
#include "driver/PrecisePitch.h"
#include "platform/usblink/UnitStream.h"
#include "platform/usblink/WavSource.h"

namespace {

using driver::PitchMethod;

constexpr double kRate = usblink::kUnitSampleRate;
constexpr int kTimingRounds = 3;

using pitchset::Listing;
using pitchset::PitchTally;
using Tally = pitchset::PitchTally;

std::optional<Listing> LoadListing(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    Listing frames;
    pitchset::Frame frame;
    while (in >> frame.time >> frame.hz) frames.push_back(frame);
    // Extraction stops at the first thing that is not a number. Only a stop at the end of the file
    // counts as a complete listing; a stray word or header line makes the whole listing fail
    // instead of cutting it short.
    if (frames.empty() || !in.eof()) return std::nullopt;
    return frames;
}

// The driver's pitch values of the samples, one per window, as the unit's
// stream would produce them.
std::vector<double> DriverPitch(const std::vector<int16_t>& samples, PitchMethod method) {
    // A new analyser for each call, so the level and period remembered from one voice or method do
    // not reach the next.
    auto analyser = std::make_unique<driver::OfflineAnalyser>();
    analyser->SetPitchMethod(method);
    std::vector<double> values;
    // Only rows that carry a pitch are kept, in stream order, so that index k is the k-th window;
    // main turns k back into a time on that basis.
    analyser->Feed(samples.data(), samples.size(), [&](const driver::MeasureRow& row) {
        if (row.hasF0) values.push_back(row.f0);
    });
    return values;
}

double Percent(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

// Nearest rank without interpolation. Ten values at q = 0.9 give 0.9 * 9 + 0.5 = 8.6, cut to index
// 8, the ninth smallest; four at 0.5 give index 2. The vector is taken by value because sorting
// must not reorder the tally's own list. q must lie within 0..1.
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

// Octave errors are a share of the voiced values that were not dropped, the other voiced share is
// of all of them: with 200 voiced, 20 dropped and 9 octave errors the row shows 10.0% and 5.0%.
// The columns must stay in PrintHeader's order.
void PrintRow(const std::string& label, const char* estimator, const Tally& t) {
    std::printf("| %s | %s | %d | %.1f%% | %.1f%% | %.1f | %.1f | %d | %.1f%% |\n", label.c_str(),
                estimator, t.referenceVoiced, Percent(t.dropped, t.referenceVoiced),
                Percent(t.octaveErrors, t.referenceVoiced - t.dropped), Quantile(t.cents, 0.5),
                Quantile(t.cents, 0.9), t.referenceUnvoiced,
                Percent(t.pitchGiven, t.referenceUnvoiced));
}

// Seconds the estimator takes over every window of the samples, best of a few rounds.
template <class Estimator>
double Cost(const std::vector<int16_t>& samples, Estimator estimate) {
    // The estimator is called directly on adjacent whole windows, so the driver's other measures
    // are not timed; a tail shorter than a window is left out. The same estimator object serves
    // all rounds, so one with a memory starts a later round with what the previous one left.
    double best = 1e9;
    for (int round = 0; round < kTimingRounds; ++round) {
        double sink = 0;
        const auto start = std::chrono::steady_clock::now();
        for (size_t at = 0; at + driver::kPitchWindow <= samples.size(); at += driver::kPitchWindow)
            sink += estimate(samples.data() + at);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // Using the sum keeps the compiler from discarding the calls being timed. Pitches are 0 or
        // positive, so the test holds for every round. The minimum is the round least disturbed by
        // other work on the machine.
        if (sink >= 0) best = std::min(best, took.count());
    }
    return best;
}

// Holds a single voice, all voices of a kind, or the pooled total, so the same Merge serves both
// steps of the adding up.
struct Kind {
    std::string name;
    Tally rule, precise, other;
    double ruleCost = 0, preciseCost = 0;

    void Merge(const Kind& k) {
        rule.Merge(k.rule);
        precise.Merge(k.precise);
        other.Merge(k.other);
        // Seconds are added rather than ratios, so long recordings weigh more: 0.02 s against 0.01
        // s and 0.09 s against 0.03 s merge to 0.11 / 0.04 = 2.75, not the mean 2.5.
        ruleCost += k.ruleCost;
        preciseCost += k.preciseCost;
    }
};

// withOther changes only the headings. The other columns are printed in either case, from tallies
// that hold just the voices given a second listing.
void PrintSummary(const std::vector<Kind>& kinds, bool withOther) {
    std::printf(
        "\n| kind | rule | precise | %s | precise octave | precise pitch given | %s pitch "
        "given | cost precise/rule |\n|---|---|---|---|---|---|---|---|\n",
        withOther ? "other" : "-", withOther ? "other" : "-");
    for (const auto& k : kinds)
        std::printf("| %s | %.3f | %.3f | %.3f | %.1f%% | %.1f%% | %.1f%% | %.2f |\n",
                    k.name.c_str(), pitchset::Accuracy(k.rule), pitchset::Accuracy(k.precise),
                    pitchset::Accuracy(k.other),
                    Percent(k.precise.octaveErrors, k.precise.referenceVoiced - k.precise.dropped),
                    Percent(k.precise.pitchGiven, k.precise.referenceUnvoiced),
                    Percent(k.other.pitchGiven, k.other.referenceUnvoiced),
                    k.ruleCost > 0 ? k.preciseCost / k.ruleCost : 0.0);
}

// Returns the exit code for a wrong command line, 2, so that main can return the call itself;
// files that cannot be read or created give 1.
int Usage() {
    std::fprintf(stderr,
                 "Использование: pitch_reference [--frames кадры.csv] [--summary] название "
                 "голос.wav эталон.txt другой.txt|- [...]\n"
                 "Сравнивает оба способа определения высоты голоса с эталонным списком "
                 "высот (строки «время_с частота_Гц», 0 — нет голоса), а также второй "
                 "список высот того же файла.\n");
    return 2;
}

std::optional<Listing> LoadOrFail(const char* path) {
    auto listing = LoadListing(path);
    if (!listing) std::fprintf(stderr, "Не удалось прочитать список высот %s\n", path);
    return listing;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    std::FILE* frames = nullptr;
    bool summaryOnly = false;
    // Options come before the first label. Both dashes are tested, so a lone "-" is not taken for
    // an option.
    for (; first < argc && argv[first][0] == '-' && argv[first][1] == '-'; ++first) {
        if (std::strcmp(argv[first], "--summary") == 0) {
            summaryOnly = true;
            continue;
        }
        if (std::strcmp(argv[first], "--frames") != 0 || first + 1 >= argc) return Usage();
        // The increment here steps onto the file name, the loop's own then steps past it.
        frames = std::fopen(argv[++first], "w");
        if (frames == nullptr) {
            std::fprintf(stderr, "Не удалось создать файл %s\n", argv[first]);
            return 1;
        }
        std::fprintf(frames,
                     "voice,window_s,rule_reference_hz,rule_hz,precise_reference_hz,precise_hz,"
                     "other_hz\n");
    }
    // Each voice takes exactly four arguments, the last being "-" when there is no second listing.
    if (argc <= first || (argc - first) % 4 != 0) return Usage();

    if (!summaryOnly) PrintHeader();
    std::vector<Kind> kinds;  // voices of one kind follow each other
    bool withOther = false;
    for (int i = first; i < argc; i += 4) {
        const std::string label = argv[i];
        std::string error;
        const auto samples = usblink::LoadAudioFile(argv[i + 1], kRate, &error);
        if (!samples) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const auto listing = LoadOrFail(argv[i + 2]);
        if (!listing) return 1;
        std::optional<Listing> other;
        if (std::strcmp(argv[i + 3], "-") != 0) {
            other = LoadOrFail(argv[i + 3]);
            if (!other) return 1;
            withOther = true;
        }
        const auto rule = DriverPitch(*samples, PitchMethod::Rule);
        const auto precise = DriverPitch(*samples, PitchMethod::Precise);
        // Both costs are taken on the same samples. The precise estimator is held inside a mutable
        // lambda because Next changes its memory, and it has to see the windows in stream order.
        Kind voice{label,
                   {},
                   {},
                   {},
                   Cost(*samples, driver::PitchFromWindow),
                   Cost(*samples, [stream = driver::PrecisePitch{}](const int16_t* window) mutable {
                       return stream.Next(window);
                   })};
        for (size_t k = 0; k < rule.size() && k < precise.size(); ++k) {
            // Window k starts at sample 2560 * k, so k = 3 gives 7680. The division by kRate to
            // get seconds comes after the offset, which is in samples, has been added.
            const double start = static_cast<double>(k * driver::kPitchWindow);
            // Each estimator is compared with the reference at the instant its own value stands
            // for. With one shared instant, a gliding voice would show the time difference as a
            // pitch error.
            const double ruleReference =
                pitchset::ReferenceAt(*listing, (start + pitchset::kRuleOffset) / kRate);
            const double preciseTime = (start + pitchset::kPreciseOffset) / kRate;
            const double preciseReference = pitchset::ReferenceAt(*listing, preciseTime);
            const double otherHz = other ? pitchset::ReferenceAt(*other, preciseTime) : 0.0;
            voice.rule.Add(ruleReference, rule[k]);
            voice.precise.Add(preciseReference, precise[k]);
            // The second listing is scored like a third estimator, against the same reference and
            // at the same instants as the precise one, so their columns can be compared directly.
            if (other) voice.other.Add(preciseReference, otherHz);
            // A 0 in the last column means either an unvoiced frame or no second listing for this
            // voice.
            if (frames != nullptr)
                std::fprintf(frames, "%s,%.4f,%.3f,%.3f,%.3f,%.3f,%.3f\n", label.c_str(),
                             start / kRate, ruleReference, rule[k], preciseReference, precise[k],
                             otherHz);
        }
        if (!summaryOnly) {
            PrintRow(label, "rule", voice.rule);
            PrintRow(label, "precise", voice.precise);
        }
        // The label "alto 2" gives the kind "alto"; a label without a space is its own kind, since
        // substr then takes the whole string.
        const std::string kind = label.substr(0, label.find(' '));
        // Only the last kind is compared, so voices of one kind separated by another would yield
        // two rows of the same name.
        if (kinds.empty() || kinds.back().name != kind) kinds.push_back({kind, {}, {}, {}, 0, 0});
        kinds.back().Merge(voice);
    }
    // Pooling merges the tallies themselves rather than averaging the kinds' percentages, so a
    // kind with more frames counts for more.
    Kind pooled{"**pooled**", {}, {}, {}, 0, 0};
    for (const auto& kind : kinds) {
        if (!summaryOnly) {
            PrintRow("**" + kind.name + "**", "rule", kind.rule);
            PrintRow("**" + kind.name + "**", "precise", kind.precise);
        }
        pooled.Merge(kind);
    }
    if (!summaryOnly) {
        PrintRow("**pooled**", "rule", pooled.rule);
        PrintRow("**pooled**", "precise", pooled.precise);
    }
    // Appended only after the loop above, which would otherwise merge the pooled row into itself;
    // the summary shows it last.
    kinds.push_back(pooled);
    PrintSummary(kinds, withOther);
    if (frames != nullptr) std::fclose(frames);
    return 0;
}
