#pragma once
// A sequence of signal segments written as text, one segment per ';' or line:
//
//   silence 0.5 s; noise -20 dB 2 s; tone 300 Hz -10 dB 1 s; loop
//
// Segment words: silence | tone <Hz> | sweep <Hz> <Hz> | noise |
// vowel <Hz> <a|o|u|i|e|y or а|о|у|и|э|ы> (a sung vowel of that pitch),
// then in any order a level "<n> dB", a duration "<n> s" or "<n> ms",
// "harmonics <n>".
// Units may be glued to the number ("300Hz", "-10dB"); "−" counts as a minus;
// a bare number in a tone or sweep is a frequency; "200-800 Hz" is a sweep's
// range. A segment without duration lasts for ever. "loop" as the last
// segment repeats the whole sequence; otherwise silence follows the end.
// Values are bounded: 20..11700 Hz (a vowel's pitch 50..2000 Hz), 1 ms..1 h,
// -120..+6 dB, 0..32 harmonics.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SignalGenerator.h"

namespace usblink {

struct SignalScript {
    std::vector<SignalSegment> segments;
    bool loop = false;
    bool operator==(const SignalScript&) const = default;
};

// nullopt with a Russian message in *error when the text cannot be read.
std::optional<SignalScript> ParseSignalScript(std::string_view text, std::string* error);

}  // namespace usblink
