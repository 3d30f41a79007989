#pragma once
// Which unit the transport opens: ORVENA_UNIT, else the first line of
// unit.conf in the working folder, else "auto".
//
//   auto                 a serial unit if one is attached, else the microphone
//   serial:<path>        a unit behind a USB-UART bridge (/dev/ttyUSB0)
//   sim:<pty path>       the unit simulator on a pseudo-terminal
//   mic | mic:<name>     the default capture device, or the first whose name contains <name>;
//                        "mic:<name> gain <n> dB" also sets its gain
//                        (kMinMicGainDb..kMaxMicGainDb); mic:"<name>" quotes a name that would not
//                        read back plain
//                        (\" \\ and \xHH inside)
//   wav:<path>           a WAV file, looped; wav-once:<path> plays it once
//   tone:<Hz> [...]      a generated tone ("tone:300 -10 dB harmonics 3")
//   script:<file>        a sequence of signal segments from a file
//   script:<text>        the same given inline (recognised by a ';')
//
// Later lines of unit.conf of the form "mic:<name> gain <n> dB" keep the
// gains of other microphones, so that choosing one again finds its gain.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace usblink {

// A microphone's gain stays where a voice can still be told from noise and
// a shout does not clip every sample.
inline constexpr double kMinMicGainDb = -20.0;
inline constexpr double kMaxMicGainDb = 40.0;

enum class UnitScheme { Auto, Serial, Sim, Mic, Wav, WavOnce, Tone, Script };

struct UnitSelection {
    UnitScheme scheme = UnitScheme::Auto;
    std::string argument;                         // path, device name, tone words or script text
    std::optional<double> gainDb = std::nullopt;  // microphones only: the stored gain
    bool operator==(const UnitSelection&) const = default;
};

// Values echoed in a message are cut to this many characters.
inline constexpr size_t kMessageTextLimit = 80;

// A value as a message shows it: at most kMessageTextLimit characters (whole
// UTF-8 characters), control characters as spaces, the full length told.
std::string AbridgedForMessage(std::string_view text);

// Parses one selection value; nullopt when it names no known unit or its
// gain is refused (then *problem, when given, says why, in Russian).
std::optional<UnitSelection> ParseUnitSelection(std::string_view text,
                                                std::string* problem = nullptr);

// The selection written back as a value ParseUnitSelection reads.
std::string FormatUnitSelection(const UnitSelection& selection);

// Where the value came from, for messages.
struct ResolvedSelection {
    std::optional<UnitSelection> selection;  // nullopt: the value was not understood
    std::string source;                      // "ORVENA_UNIT", "unit.conf" or "auto"
    std::string text;                        // the value as written
    std::string problem;                     // why it was not understood, when known
};

// Reads ORVENA_UNIT, then <folder>/unit.conf (blank lines and '#' comments
// skipped), then falls back to auto.
ResolvedSelection ResolveUnitSelection(const std::string& folder = ".");

// The gain unit.conf in <folder> keeps for a microphone ("" = the default
// device): the selection line's or a later line's; nullopt when none is stored.
std::optional<double> StoredMicGain(const std::string& folder, const std::string& deviceName);

// Makes `microphone` the selection of <folder>/unit.conf (with its gain, else
// the gain stored for that device), keeping the comments and the gains
// stored for other microphones. False with a Russian message on failure.
bool StoreMicSelection(const std::string& folder, UnitSelection microphone, std::string* error);

// Stores a microphone's gain without changing which unit is selected: its
// line gets the gain where it stands, or a gain line is added (after "auto"
// when unit.conf selected nothing, so that a unit attached later still wins).
bool StoreMicGain(const std::string& folder, const std::string& deviceName, double gainDb,
                  std::string* error);

}  // namespace usblink
