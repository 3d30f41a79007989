/*
 * Signal-check requests go to the driver's global functions, to the usblink selection and gain
 * calls, and to the settings file. The unit choice is resolved again for each question, so a
 * changed setting shows at once. The state kept here is scanning_, which ties a stop to an earlier
 * start and lets Reopen resume a scan. Changing the microphone or the pitch estimator stores the
 * setting first and reopens the unit afterwards.
 */
#include "DriverSignalTap.h"

#include <cstdlib>

#include "OrvenaSoundProcessor.h"
#include "platform/system/IniFile.h"
#include "platform/usblink/UnitFactory.h"
#include "platform/usblink/UnitNotice.h"
#include "platform/usblink/UnitSelection.h"
#include "platform/usblink/VirtualUnitControl.h"

namespace voxmenu {
namespace {

constexpr const char* kSettings = ".\\orvena.ini";
constexpr const char* kWorkingFolder = ".";

// The unit a fresh opening would choose, "auto" made concrete.
std::optional<usblink::UnitSelection> SelectionInUse(bool* fromEnvironment) {
    const usblink::ResolvedSelection resolved = usblink::ResolveUnitSelection(kWorkingFolder);
    *fromEnvironment = resolved.source == "ORVENA_UNIT";
    // The environment flag is already set, so the caller learns the source even when no selection
    // came out of it.
    if (!resolved.selection) return std::nullopt;
    if (resolved.selection->scheme == usblink::UnitScheme::Auto) return usblink::ResolveAuto();
    return resolved.selection;
}

}  // namespace

UnitInUse DriverSignalTap::Unit() {
    UnitInUse unit;
    const auto selection = SelectionInUse(&unit.chosenByEnvironment);
    if (!selection) return unit;
    // Sim is reported as Serial; a scheme not named here keeps the kind that a new UnitInUse
    // starts with.
    switch (selection->scheme) {
        case usblink::UnitScheme::Mic:
            unit.kind = UnitKind::Microphone;
            unit.device = selection->argument;
            break;
        case usblink::UnitScheme::Serial:
        case usblink::UnitScheme::Sim:
            unit.kind = UnitKind::Serial;
            break;
        default:
            break;
    }
    return unit;
}

bool DriverSignalTap::GainStored() {
    bool fromEnvironment = false;
    const auto selection = SelectionInUse(&fromEnvironment);
    if (!selection || selection->scheme != usblink::UnitScheme::Mic) return false;
    // A gain carried by the selection is enough; otherwise one stored under this microphone's name
    // counts.
    return selection->gainDb ||
           usblink::StoredMicGain(kWorkingFolder, selection->argument).has_value();
}

bool DriverSignalTap::StartScan() {
    // The leading colons reach the driver's function; without them the method would call itself.
    scanning_ = ::StartScan() == 1;
    return scanning_;
}

void DriverSignalTap::StopScan() {
    // With no scan started here the driver is left alone, so a second stop or one after a failed
    // start does nothing.
    if (scanning_) ::StopScan();
    scanning_ = false;
}

size_t DriverSignalTap::ReadSamples(int16_t* buffer, size_t max) {
    uint32_t count = 0;
    // A failed read looks to the caller like one that brought no samples.
    if (::ReadADCData(buffer, static_cast<uint32_t>(max), &count) != 1) return 0;
    return count;
}

int32_t DriverSignalTap::UnitVersion() { return ::GetProcessorVersion(); }

std::optional<int32_t> DriverSignalTap::PortP2() {
    int32_t value = 0;
    if (::GetP2(&value) != 1) return std::nullopt;
    return value;
}

std::vector<audio::CaptureDevice> DriverSignalTap::CaptureDevices() {
    return audio::ListCaptureDevices();
}

bool DriverSignalTap::Reopen(std::string* error) {
    // Remembered first, because StopScan clears scanning_.
    const bool wasScanning = scanning_;
    StopScan();
    host_.BlockClose();
    if (host_.BlockOpen() != 1) {
        *error = "Ошибка открытия блока!";
        return false;
    }
    if (wasScanning) StartScan();
    return true;
}

bool DriverSignalTap::ChooseDevice(const std::string& name, std::string* error) {
    // If the choice cannot be stored, the open unit is not disturbed.
    if (!usblink::StoreMicSelection(kWorkingFolder, {usblink::UnitScheme::Mic, name}, error))
        return false;
    return Reopen(error);
}

double DriverSignalTap::Gain() { return usblink::MicrophoneGain(); }

bool DriverSignalTap::StoreGain(double gainDb, std::string* error) {
    usblink::SetMicrophoneGain(gainDb);
    // The gain is read back before storing, so the stored value agrees with what Gain answers. No
    // reopening follows.
    return usblink::StoreMicGain(kWorkingFolder, Unit().device, usblink::MicrophoneGain(), error);
}

bool DriverSignalTap::PrecisePitch() {
    // Only the exact word "precise" counts as on; a missing entry is off.
    return platform::IniFile(kSettings).ReadString("signal", "pitch", "") == "precise";
}

bool DriverSignalTap::SetPrecisePitch(bool on, std::string* error) {
    if (!platform::IniFile(kSettings).WriteString("signal", "pitch", on ? "precise" : "rule")) {
        *error = "Не удалось сохранить настройки в файле orvena.ini";
        return false;
    }
    return Reopen(error);
}

std::string DriverSignalTap::TakeNotice() { return usblink::TakeUnitNotice(); }

}  // namespace voxmenu
