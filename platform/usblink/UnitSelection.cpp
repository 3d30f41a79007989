#include "UnitSelection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/system/FileWrite.h"

namespace usblink {
namespace {

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// One table serves both parsing and formatting, so a scheme is written under the same name it is
// read by.
struct SchemeName {
    std::string_view name;
    UnitScheme scheme;
    // False does not forbid an argument: "mic" and "mic:<name>" are both accepted.
    bool needsArgument;
};

constexpr std::array<SchemeName, 8> kSchemes{{
    {"auto", UnitScheme::Auto, false},
    {"serial", UnitScheme::Serial, true},
    {"sim", UnitScheme::Sim, true},
    {"mic", UnitScheme::Mic, false},
    {"wav", UnitScheme::Wav, true},
    {"wav-once", UnitScheme::WavOnce, true},
    {"tone", UnitScheme::Tone, true},
    {"script", UnitScheme::Script, true},
}};

std::optional<UnitSelection> ParseBareSelection(std::string_view text) {
    text = Trim(text);
    // Only the first colon separates, so the argument may hold more of them: "mic:hw:1" gives the
    // argument "hw:1". Without a colon, the substr below takes the whole text as the name.
    const auto colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    const std::string_view argument =
        colon == std::string_view::npos ? std::string_view{} : Trim(text.substr(colon + 1));
    for (const auto& scheme : kSchemes) {
        if (scheme.name != name) continue;
        if (scheme.needsArgument && argument.empty()) return std::nullopt;
        if (scheme.scheme == UnitScheme::Auto && !argument.empty()) return std::nullopt;
        return UnitSelection{scheme.scheme, std::string(argument), std::nullopt};
    }
    return std::nullopt;
}

// The text before its last word, and that word.
std::pair<std::string_view, std::string_view> SplitLastWord(std::string_view text) {
    text = Trim(text);
    const auto space = text.find_last_of(" \t");
    // A single word comes back as the second part with an empty first part, which lets
    // SplitGainWords run out of words without special cases.
    if (space == std::string_view::npos) return {{}, text};
    return {Trim(text.substr(0, space)), text.substr(space + 1)};
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct GainWords {
    std::string_view unit;    // the selection before the gain words
    std::string_view number;  // the gain as written
};

// "<unit> gain <n> dB"
std::optional<GainWords> SplitGainWords(std::string_view text) {
    // Words are peeled off from the right so that a device name may contain spaces: "mic:USB Audio
    // gain 12 dB" yields the unit "mic:USB Audio" and the number "12".
    const auto [beforeDb, db] = SplitLastWord(text);
    if (!SameWord(db, "dB")) return std::nullopt;
    const auto [beforeNumber, number] = SplitLastWord(beforeDb);
    const auto [unit, gain] = SplitLastWord(beforeNumber);
    if (!SameWord(gain, "gain") || unit.empty()) return std::nullopt;
    return GainWords{unit, number};
}

constexpr std::string_view kQuotedMicrophone = "mic:\"";

// The name after the opening quote, up to the closing one; *rest is what
// follows it. nullopt when the quote is not closed or an escape is unknown.
std::optional<std::string> Unquote(std::string_view text, std::string_view* rest) {
    std::string name;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            *rest = text.substr(i + 1);
            return name;
        }
        if (c != '\\') {
            name += c;
            continue;
        }
        if (++i >= text.size()) return std::nullopt;
        const char escaped = text[i];
        if (escaped == '\\' || escaped == '"') {
            name += escaped;
        } else if (escaped == 'x' && i + 2 < text.size()) {
            unsigned value = 0;
            const auto [end, status] = std::from_chars(&text[i + 1], &text[i + 3], value, 16);
            if (status != std::errc() || end != &text[i + 3]) return std::nullopt;
            name += static_cast<char>(value);
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string Quote(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::optional<double> ParseGainNumber(std::string_view written, std::string* problem);

// mic:"<name>" [gain <n> dB], the form names that would not read back plain are written in.
std::optional<UnitSelection> ParseQuotedMicrophone(std::string_view text, std::string* problem) {
    text = Trim(text);
    if (text.substr(0, kQuotedMicrophone.size()) != kQuotedMicrophone) return std::nullopt;
    std::string_view rest;
    auto name = Unquote(text.substr(kQuotedMicrophone.size()), &rest);
    if (!name) return std::nullopt;
    UnitSelection microphone{UnitScheme::Mic, std::move(*name), std::nullopt};
    if (Trim(rest).empty()) return microphone;
    const std::string gainWords = "mic " + std::string(Trim(rest));
    const auto words = SplitGainWords(gainWords);
    if (!words || words->unit != "mic") return std::nullopt;
    microphone.gainDb = ParseGainNumber(words->number, problem);
    return microphone;
}

std::optional<double> ParseGainNumber(std::string_view written, std::string* problem) {
    std::string text(written);
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    for (char& c : text)
        if (c == ',') c = '.';
    double value = 0.0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        *problem = "усиление микрофона \"" + AbridgedForMessage(written) +
                   "\" не число; пример строки: mic gain 12 dB";
        return std::nullopt;
    }
    if (value < kMinMicGainDb || value > kMaxMicGainDb) {
        *problem = "усиление микрофона " + AbridgedForMessage(written) +
                   " дБ вне допустимого диапазона от -20 до +40 дБ; микрофон работает без усиления";
        return std::nullopt;
    }
    return value;
}

std::string FormatGain(double gainDb) {
    char text[32];
    // Gives at most one decimal: 12.04 becomes "12.0" and then "12". A value such as -0.04 rounds
    // to negative zero, hence the "-0" case at the end.
    std::snprintf(text, sizeof text, "%.1f", std::round(gainDb * 10.0) / 10.0);
    std::string written(text);
    if (written.size() > 2 && written.compare(written.size() - 2, 2, ".0") == 0)
        written.resize(written.size() - 2);
    return written == "-0" ? "0" : written;
}

bool IsValueLine(std::string_view line) {
    const auto value = Trim(line);
    return !value.empty() && value.front() != '#';
}

// A file that cannot be opened reads as no lines, so the storing functions can start from nothing
// and create it.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// Replaces the file at once, so a failure leaves the old one whole.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines,
                std::string* error) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    int failure = 0;
    if (platform::WriteFileWhole(path, text, &failure)) return true;
    *error = "Не удалось записать файл " + path + ": " + platform::SystemErrorText(failure);
    return false;
}

// A microphone line whose gain cannot be read still counts as one, with gainDb empty, because the
// parser's complaint is dropped here.
std::optional<UnitSelection> MicrophoneLine(std::string_view line) {
    if (!IsValueLine(line)) return std::nullopt;
    std::string ignored;
    auto selection = ParseUnitSelection(line, &ignored);
    if (!selection || selection->scheme != UnitScheme::Mic) return std::nullopt;
    return selection;
}

// Where each character of `text` starts: a UTF-8 lead byte, or a byte past
// three continuations (broken text still counts, four bytes at most).
std::vector<size_t> CharacterStarts(std::string_view text) {
    std::vector<size_t> starts;
    int continuations = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (continuation && continuations < 3 && !starts.empty()) {
            ++continuations;
            continue;
        }
        continuations = 0;
        starts.push_back(i);
    }
    return starts;
}

}  // namespace

std::string AbridgedForMessage(std::string_view text) {
    const std::vector<size_t> starts = CharacterStarts(text);
    const bool cut = starts.size() > kMessageTextLimit;
    std::string shown(text.substr(0, cut ? starts[kMessageTextLimit] : text.size()));
    // A line break or another control character would break the message's lines.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    if (cut) shown += "… (всего " + std::to_string(starts.size()) + " знаков)";
    return shown;
}

std::optional<UnitSelection> ParseUnitSelection(std::string_view text, std::string* problem) {
    std::string ignored;
    if (!problem) problem = &ignored;
    if (auto microphone = ParseQuotedMicrophone(text, problem)) return microphone;
    if (const auto words = SplitGainWords(text)) {
        if (auto microphone = ParseBareSelection(words->unit);
            microphone && microphone->scheme == UnitScheme::Mic) {
            microphone->gainDb = ParseGainNumber(words->number, problem);
            return microphone;
        }
    }
    return ParseBareSelection(text);
}

std::string FormatUnitSelection(const UnitSelection& selection) {
    for (const auto& scheme : kSchemes) {
        if (scheme.scheme != selection.scheme) continue;
        const std::string gain = selection.scheme == UnitScheme::Mic && selection.gainDb
                                     ? " gain " + FormatGain(*selection.gainDb) + " dB"
                                     : "";
        std::string text(scheme.name);
        if (!selection.argument.empty()) text += ":" + selection.argument;
        text += gain;
        if (selection.scheme != UnitScheme::Mic || selection.argument.empty()) return text;
        // A name holding "gain", spaces at its ends, a quote or a line break is written quoted.
        const auto read = ParseUnitSelection(text);
        const bool control = std::any_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        });
        if (!control && read && read->argument == selection.argument &&
            read->gainDb.has_value() == selection.gainDb.has_value())
            return text;
        return "mic:" + Quote(selection.argument) + gain;
    }
    return "auto";
}

ResolvedSelection ResolveUnitSelection(const std::string& folder) {
    ResolvedSelection resolved;
    // A variable that is set but blank counts as unset, and the file is consulted.
    if (const char* env = std::getenv("ORVENA_UNIT"); env && !Trim(env).empty()) {
        resolved.source = "ORVENA_UNIT";
        resolved.text = env;
    } else {
        for (const std::string& line : ReadLines(folder + "/unit.conf")) {
            if (!IsValueLine(line)) continue;
            resolved.source = "unit.conf";
            resolved.text = std::string(Trim(line));
            break;
        }
    }
    // An empty source means that neither place held a value, which is the one case that resolves
    // to the default selection.
    if (resolved.source.empty()) return {UnitSelection{}, "auto", "auto", {}};
    // Text that cannot be parsed does not fall back to auto: the selection is left empty, while
    // source and text still tell where the bad value came from.
    resolved.selection = ParseUnitSelection(resolved.text, &resolved.problem);
    return resolved;
}

std::optional<double> StoredMicGain(const std::string& folder, const std::string& deviceName) {
    for (const std::string& line : ReadLines(folder + "/unit.conf")) {
        const auto microphone = MicrophoneLine(line);
        // Lines for this device without a gain are passed over, and the first one with a gain
        // wins. An empty deviceName matches a plain "mic" line.
        if (microphone && microphone->argument == deviceName && microphone->gainDb)
            return microphone->gainDb;
    }
    return std::nullopt;
}

bool StoreMicSelection(const std::string& folder, UnitSelection microphone, std::string* error) {
    const std::string path = folder + "/unit.conf";
    // This lookup must precede the rewrite, which drops the device's old lines. With
    // "serial:/dev/ttyUSB0" followed by "mic:B gain 5 dB", choosing B without a gain leaves the
    // single line "mic:B gain 5 dB".
    if (!microphone.gainDb) microphone.gainDb = StoredMicGain(folder, microphone.argument);
    std::vector<std::string> kept;
    bool selectionWritten = false;
    for (const std::string& line : ReadLines(path)) {
        if (!IsValueLine(line)) {
            kept.push_back(line);
            continue;
        }
        // The new selection takes the place of the first value line, since that is the line
        // ResolveUnitSelection reads. The old value is then dropped unless it records another
        // microphone's gain.
        if (!selectionWritten) {
            kept.push_back(FormatUnitSelection(microphone));
            selectionWritten = true;
        }
        // Another microphone's gain stays for the day it is chosen again.
        const auto other = MicrophoneLine(line);
        if (other && other->gainDb && other->argument != microphone.argument)
            kept.push_back(std::string(Trim(line)));
    }
    // Reached when the file is missing or holds only blank and comment lines.
    if (!selectionWritten) kept.push_back(FormatUnitSelection(microphone));
    return WriteLines(path, kept, error);
}

bool StoreMicGain(const std::string& folder, const std::string& deviceName, double gainDb,
                  std::string* error) {
    const std::string path = folder + "/unit.conf";
    const std::string record =
        FormatUnitSelection({UnitScheme::Mic, deviceName, std::round(gainDb * 10.0) / 10.0});
    std::vector<std::string> kept;
    bool stored = false;
    bool anyValue = false;
    for (const std::string& line : ReadLines(path)) {
        const auto microphone = MicrophoneLine(line);
        anyValue = anyValue || IsValueLine(line);
        // Other lines keep their text and order, so storing a gain does not change which unit is
        // selected. The device's first line is replaced where it stands, and later duplicates are
        // dropped.
        if (!microphone || microphone->argument != deviceName) {
            kept.push_back(line);
        } else if (!stored) {
            kept.push_back(record);
            stored = true;
        }
    }
    if (!stored) {
        // As the first value line, the record would itself become the selection; "auto" ahead of
        // it keeps the default choice in force.
        if (!anyValue) kept.push_back("auto");
        kept.push_back(record);
    }
    return WriteLines(path, kept, error);
}

}  // namespace usblink
