/*
 * Pairs each concrete scheme with a presence check and an opener, kept as function pointers in
 * constant tables that callers must not free. Serial and simulator units open a path directly,
 * while the other schemes wrap a signal source in a virtual unit. An automatic choice has to go
 * through ResolveAuto first, since FindBackend returns null for it.
 */
#include "UnitFactory.h"

#include <glob.h>
#include <sys/stat.h>

#include <array>
#include <utility>

#include "MicSource.h"
#include "SerialDevice.h"
#include "SignalSources.h"
#include "VirtualDevice.h"
#include "VirtualUnitControl.h"

namespace usblink {
namespace {

// Tests existence only, so opening the path can still fail, for example for lack of permission.
bool PathPresent(const UnitSelection& selection) {
    struct stat info {};
    return ::stat(selection.argument.c_str(), &info) == 0;
}

// The overrun source is a template parameter because UnitBackend::open is a plain function pointer
// and has no place for an extra argument.
template <SerialDevice::OverrunSource kOverruns>
std::unique_ptr<UnitDevice> OpenSerial(const UnitSelection& selection, std::string* error) {
    return SerialDevice::Open(selection.argument, kOverruns, error);
}

bool AlwaysPresent(const UnitSelection&) { return true; }

// The selection is ignored, so a named microphone that is missing is not noticed here.
bool CapturePresent(const UnitSelection&) { return MicSource::CaptureDeviceExists(); }

// The inline test comes first because inline text names no file: "tone 300 Hz" is present without
// one.
bool ScriptPresent(const UnitSelection& selection) {
    return ReadsAsInlineScript(selection.argument) || PathPresent(selection);
}

std::unique_ptr<UnitDevice> OpenVirtual(const UnitSelection& selection, std::string* error) {
    auto source = MakeSignalSource(selection, error);
    if (!source) return nullptr;
    return std::make_unique<VirtualDevice>(std::move(source), VirtualUnitFirmware());
}

constexpr UnitBackend kSerial{PathPresent, OpenSerial<SerialDevice::OverrunSource::PortCounters>};
constexpr UnitBackend kSim{PathPresent, OpenSerial<SerialDevice::OverrunSource::Simulator>};
constexpr UnitBackend kMic{CapturePresent, OpenVirtual};
constexpr UnitBackend kWav{PathPresent, OpenVirtual};
constexpr UnitBackend kTone{AlwaysPresent, OpenVirtual};
constexpr UnitBackend kScript{ScriptPresent, OpenVirtual};

// The unit's access rule names it /dev/orvena-unit; without the rule, the
// first USB serial port is the best guess.
std::optional<std::string> FirstSerialPort() {
    for (const char* pattern : {"/dev/orvena-unit", "/dev/ttyUSB*", "/dev/ttyACM*"}) {
        glob_t found{};
        std::optional<std::string> path;
        // Matches come sorted by name, so ttyUSB0 is taken before ttyUSB1. The path is copied into
        // a string because globfree releases the list it points into.
        if (glob(pattern, 0, nullptr, &found) == 0 && found.gl_pathc > 0) path = found.gl_pathv[0];
        globfree(&found);
        if (path) return path;
    }
    return std::nullopt;
}

}  // namespace

const UnitBackend* FindBackend(UnitScheme scheme) {
    switch (scheme) {
        case UnitScheme::Serial:
            return &kSerial;
        case UnitScheme::Sim:
            return &kSim;
        case UnitScheme::Mic:
            return &kMic;
        case UnitScheme::Wav:
        case UnitScheme::WavOnce:
            return &kWav;
        case UnitScheme::Tone:
            return &kTone;
        case UnitScheme::Script:
            return &kScript;
        default:
            return nullptr;
    }
}

std::optional<UnitSelection> ResolveAuto() {
    if (auto port = FirstSerialPort()) return UnitSelection{UnitScheme::Serial, *port};
    if (MicSource::CaptureDeviceExists()) return UnitSelection{UnitScheme::Mic, ""};
    return std::nullopt;
}

}  // namespace usblink
