#pragma once
// Which unit the transport opens: ORVENA_UNIT, else the first line of
// unit.conf in the working folder, else "auto".
//
//   auto                 a serial unit if one is attached, else the microphone
//   serial:<path>        a unit behind a USB-UART bridge (/dev/ttyUSB0)
//   sim:<pty path>       the unit simulator on a pseudo-terminal
//   mic | mic:<name>     the default capture device, or the first whose name contains <name>
//   wav:<path>           a WAV file, looped; wav-once:<path> plays it once
//   tone:<Hz> [...]      a generated tone ("tone:300 -10 dB harmonics 3")
//   script:<file>        a sequence of signal segments from a file
//   script:<text>        the same given inline (recognised by a ';')
#include <optional>
#include <string>
#include <string_view>

namespace usblink {

enum class UnitScheme { Auto, Serial, Sim, Mic, Wav, WavOnce, Tone, Script };

struct UnitSelection {
    UnitScheme scheme = UnitScheme::Auto;
    std::string argument;  // path, device name, tone words or script text
    bool operator==(const UnitSelection&) const = default;
};

// Parses one selection value; nullopt when it names no known unit.
std::optional<UnitSelection> ParseUnitSelection(std::string_view text);

// The selection written back as a value ParseUnitSelection reads.
std::string FormatUnitSelection(const UnitSelection& selection);

// Where the value came from, for messages.
struct ResolvedSelection {
    std::optional<UnitSelection> selection;  // nullopt: the value was not understood
    std::string source;                      // "ORVENA_UNIT", "unit.conf" or "auto"
    std::string text;                        // the value as written
};

// Reads ORVENA_UNIT, then <folder>/unit.conf (blank lines and '#' comments
// skipped), then falls back to auto.
ResolvedSelection ResolveUnitSelection(const std::string& folder = ".");

}  // namespace usblink
