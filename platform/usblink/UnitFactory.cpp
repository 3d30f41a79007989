#include "UnitFactory.h"

#include <glob.h>
#include <sys/stat.h>

#include <array>
#include <utility>

#include "SerialDevice.h"

namespace usblink {
namespace {

bool PathPresent(const UnitSelection& selection) {
    struct stat info {};
    return ::stat(selection.argument.c_str(), &info) == 0;
}

template <SerialDevice::OverrunSource kOverruns>
std::unique_ptr<UnitDevice> OpenSerial(const UnitSelection& selection, std::string* error) {
    return SerialDevice::Open(selection.argument, kOverruns, error);
}

constexpr UnitBackend kSerial{PathPresent, OpenSerial<SerialDevice::OverrunSource::PortCounters>};
constexpr UnitBackend kSim{PathPresent, OpenSerial<SerialDevice::OverrunSource::Simulator>};

std::optional<std::string> FirstSerialPort() {
    for (const char* pattern : {"/dev/ttyUSB*", "/dev/ttyACM*"}) {
        glob_t found{};
        std::optional<std::string> path;
        if (glob(pattern, 0, nullptr, &found) == 0 && found.gl_pathc > 0)
            path = found.gl_pathv[0];
        globfree(&found);
        if (path) return path;
    }
    return std::nullopt;
}

}  // namespace

const UnitBackend* FindBackend(UnitScheme scheme) {
    switch (scheme) {
        case UnitScheme::Serial: return &kSerial;
        case UnitScheme::Sim: return &kSim;
        default: return nullptr;
    }
}

std::optional<UnitSelection> ResolveAuto() {
    if (auto port = FirstSerialPort()) return UnitSelection{UnitScheme::Serial, *port};
    return std::nullopt;
}

}  // namespace usblink
