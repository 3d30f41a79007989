/*
 * Parses the text form of a signal script, such as "tone 300hz -10db 2s; loop", into segments.
 * ParseSignalScript evens out minus signs and line breaks, splits at semicolons and gives each
 * part to a SegmentReader. Read takes the words in any order after the kind, Apply files each
 * number by its unit, and Finish checks counts and limits once the whole part is known. The first
 * error ends the parse with a message in *error.
 */
#include "SignalScript.h"

#include <cctype>
#include <charconv>
#include <sstream>
#include <utility>

#include "UnitStream.h"

namespace usblink {
namespace {

// What a script may ask for; beyond it a value is a typing slip, and a tiny
// vowel pitch or an endless duration would cost more than real time.
constexpr double kLowestToneHz = 20.0;
constexpr double kHighestToneHz = 11700.0;  // below half the unit's rate
// At this pitch the generator sums 99 harmonics for each sample, the most a vowel can ask for.
constexpr double kLowestVowelHz = 50.0;
constexpr double kHighestVowelHz = 2000.0;
// About 23 samples at the unit's rate. The message in Finish spells out both duration limits, so
// change them together.
constexpr double kShortestSeconds = 0.001;
constexpr double kLongestSeconds = 3600.0;
constexpr double kQuietestDb = -120.0;
// Above full scale: a sine at 6 dB peaks near twice 32767 and is clipped when it becomes a sample.
constexpr double kLoudestDb = 6.0;
// The error text in Read repeats this number.
constexpr int kMostHarmonics = 32;

std::string Lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// The typographic minus (U+2212) as an ASCII one, so pasted text reads.
std::string PlainMinus(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 3) == "\xE2\x88\x92") {
            plain += '-';
            // With the loop's own step this skips all three bytes of the sign.
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// A vowel by its Latin or Cyrillic letter.
std::optional<VowelSound> VowelNamed(const std::string& word) {
    static const std::pair<const char*, VowelSound> kNames[] = {
        {"a", VowelSound::A},        {"\xD0\xB0", VowelSound::A}, {"o", VowelSound::O},
        {"\xD0\xBE", VowelSound::O}, {"u", VowelSound::U},        {"\xD1\x83", VowelSound::U},
        {"i", VowelSound::I},        {"\xD0\xB8", VowelSound::I}, {"e", VowelSound::E},
        {"\xD1\x8D", VowelSound::E}, {"y", VowelSound::Y},        {"\xD1\x8B", VowelSound::Y},
    };
    for (const auto& [name, vowel] : kNames)
        if (word == name) return vowel;
    return std::nullopt;
}

struct Quantity {
    double value;
    std::string unit;  // "", "hz", "db", "s", "ms"
};

// One word as numbers with an optional unit: "300", "300hz", "-10db", "200-800".
std::optional<std::vector<Quantity>> ReadQuantities(const std::string& word) {
    std::vector<Quantity> numbers;
    const char* at = word.data();
    const char* end = word.data() + word.size();
    while (at < end) {
        double value = 0;
        // from_chars takes a leading minus, so "-10db" reads as -10 and leaves "db". It also
        // accepts "nan" and "inf", which the range checks in Finish turn away.
        const auto [next, problem] = std::from_chars(at, end, value);
        if (problem != std::errc{}) return std::nullopt;
        numbers.push_back({value, ""});
        at = next;
        // A hyphen right after a number joins a range, not a sign: "200-800hz" gives 200 and 800,
        // with "hz" left as the unit.
        if (at < end && *at == '-' && !numbers.empty())
            ++at;  // a range "200-800"
        else
            break;
    }
    if (numbers.empty()) return std::nullopt;
    const std::string unit(at, end);
    // Only the last number carries the unit; Apply looks there for the whole range.
    if (!unit.empty()) numbers.back().unit = unit;
    return numbers;
}

// Reads one part of a script. It keeps the part's text for messages and borrows the error pointer,
// which must be valid while it reads.
class SegmentReader {
public:
    SegmentReader(std::string text, std::string* error) : text_(std::move(text)), error_(error) {}

    std::optional<SignalSegment> Read(std::istringstream& words, const std::string& kind) {
        SignalSegment segment;
        if (kind == "silence")
            segment.kind = SignalKind::Silence;
        else if (kind == "tone")
            segment.kind = SignalKind::Tone;
        else if (kind == "sweep")
            segment.kind = SignalKind::Sweep;
        else if (kind == "noise")
            segment.kind = SignalKind::Noise;
        else if (kind == "vowel")
            segment.kind = SignalKind::Vowel;
        else
            return Fail("неизвестный вид сигнала \"" + kind + "\"");

        std::vector<double> frequencies;
        std::vector<Quantity> pending;  // a number whose unit is the next word
        for (std::string word; words >> word;) {
            if (const auto vowel = VowelNamed(word); vowel && segment.kind == SignalKind::Vowel) {
                segment.vowel = *vowel;
                continue;
            }
            if (word == "harmonics") {
                int count = -1;
                if (!(words >> count) || count < 0 || count > kMostHarmonics)
                    return Fail("число гармоник вне 0..32");
                segment.harmonics = count;
                continue;
            }
            // Joins a unit written apart: in "300 hz" the 300 waits in `pending` until "hz"
            // arrives.
            if (!pending.empty() && (word == "hz" || word == "db" || word == "s" || word == "ms")) {
                pending.back().unit = word;
                if (!Apply(pending, segment, frequencies)) return std::nullopt;
                pending.clear();
                continue;
            }
            // Another word means the waiting number has no unit, so it counts as a frequency: in
            // "300 -10db" the 300 is filed here before -10 is read. An empty `pending` passes
            // through unchanged.
            if (!Apply(pending, segment, frequencies)) return std::nullopt;
            auto numbers = ReadQuantities(word);
            if (!numbers) return Fail("непонятное слово \"" + word + "\"");
            pending = *numbers;
            if (!pending.back().unit.empty()) {
                if (!Apply(pending, segment, frequencies)) return std::nullopt;
                pending.clear();
            }
        }
        // A number at the very end, as in "tone 300", is still waiting here.
        if (!Apply(pending, segment, frequencies)) return std::nullopt;
        return Finish(segment, frequencies);
    }

private:
    bool Apply(const std::vector<Quantity>& numbers, SignalSegment& segment,
               std::vector<double>& frequencies) {
        // Frequencies gather in order, so a sweep gets its start and then its end; a level or
        // duration given twice keeps the last value.
        for (const auto& number : numbers) {
            // Every number of a range shares the unit written after the last.
            const std::string& unit = numbers.back().unit;
            if (unit.empty() || unit == "hz") {
                frequencies.push_back(number.value);
            } else if (unit == "db") {
                segment.levelDb = number.value;
            } else if (unit == "s" || unit == "ms") {
                segment.durationSeconds = unit == "s" ? number.value : number.value / 1000.0;
            } else {
                Fail("неизвестная единица \"" + unit + "\"");
                return false;
            }
        }
        return true;
    }

    std::optional<SignalSegment> Finish(SignalSegment segment,
                                        const std::vector<double>& frequencies) {
        const size_t wanted =
            segment.kind == SignalKind::Sweep                                       ? 2
            : segment.kind == SignalKind::Tone || segment.kind == SignalKind::Vowel ? 1
                                                                                    : 0;
        // The count must match exactly, so "noise 300" is refused and not quietly accepted without
        // its frequency.
        if (frequencies.size() != wanted)
            return Fail(wanted == 0 ? "у этого сигнала нет частоты"
                        : wanted == 1 ? "у тона и гласной должна быть одна частота"
                                      : "у развёртки должны быть две частоты");
        // A vowel's overtones are counted from its pitch, so its lowest pitch
        // bounds the cost of every sample.
        const double lowest = segment.kind == SignalKind::Vowel ? kLowestVowelHz : kLowestToneHz;
        const double highest = segment.kind == SignalKind::Vowel ? kHighestVowelHz : kHighestToneHz;
        // Written as "not inside" because every comparison with NaN is false: a test for "below or
        // above" would let NaN through.
        for (double f : frequencies)
            if (!(f >= lowest && f <= highest))
                return Fail("частота вне " + Range(lowest, highest) + " Гц");
        if (wanted >= 1) segment.frequencyHz = frequencies[0];
        if (wanted == 2) segment.endFrequencyHz = frequencies[1];
        // Without a duration the segment stays endless, and ScriptSource does not move on from it.
        if (segment.durationSeconds && !(*segment.durationSeconds >= kShortestSeconds &&
                                         *segment.durationSeconds <= kLongestSeconds))
            return Fail("длительность вне 1 мс..1 ч");
        if (!(segment.levelDb >= kQuietestDb && segment.levelDb <= kLoudestDb))
            return Fail("уровень вне " + Range(kQuietestDb, kLoudestDb) + " дБ");
        return segment;
    }

    // A stream prints "50..2000", where std::to_string would add six decimals to each number.
    static std::string Range(double low, double high) {
        std::ostringstream text;
        text << low << ".." << high;
        return text.str();
    }

    // Returns nullopt so that callers can report and leave in one statement; Apply, which returns
    // bool, drops the result.
    std::nullopt_t Fail(const std::string& why) {
        *error_ = "Ошибка в описании сигнала \"" + text_ + "\": " + why;
        return std::nullopt;
    }

    std::string text_;
    std::string* error_;
};

}  // namespace

std::optional<SignalScript> ParseSignalScript(std::string_view text, std::string* error) {
    SignalScript script;
    std::string plain = PlainMinus(text);
    // A line break separates parts just as a semicolon does.
    for (char& c : plain)
        if (c == '\n') c = ';';
    std::istringstream parts(plain);
    for (std::string part; std::getline(parts, part, ';');) {
        // Only the words are lowered; `part` keeps the user's capitals for the error message.
        std::istringstream words(Lower(part));
        std::string kind;
        if (!(words >> kind)) continue;
        // Tested after blank parts are skipped, so "loop;" may end a script, while any further
        // word, even a second "loop", is an error.
        if (script.loop) {
            *error = "Ошибка в описании сигнала: \"loop\" должно стоять последним";
            return std::nullopt;
        }
        if (kind == "loop") {
            script.loop = true;
            continue;
        }
        auto segment = SegmentReader(part, error).Read(words, kind);
        if (!segment) return std::nullopt;
        script.segments.push_back(*segment);
    }
    // Also catches a lone "loop". ScriptSource relies on this, since wrapping to segment 0 needs
    // one to exist.
    if (script.segments.empty()) {
        *error = "В описании сигнала нет ни одной части";
        return std::nullopt;
    }
    return script;
}

}  // namespace usblink
