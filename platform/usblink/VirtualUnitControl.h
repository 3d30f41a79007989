#pragma once
// Settings and test hooks of the virtual unit.
#include <cstdint>

#include "UnitFirmware.h"

namespace usblink {

// The firmware the next virtual unit gets: version ORVENA_UNIT_VERSION
// (0..255) when set, else 7.
FirmwareSettings VirtualUnitFirmware();

// The next queue checks of every virtual unit block until `milliseconds`
// from now, as a computer that stops reading the unit for that long.
void HoldVirtualUnitReader(uint32_t milliseconds);

// The gain of the microphone unit open now, in dB; the next captured buffer
// uses it. Opening a microphone unit sets it from its selection or unit.conf.
void SetMicrophoneGain(double gainDb);
double MicrophoneGain();

// Whether the unit opened last is the computer's microphone (its loss is the
// microphone's, not a cable's).
bool OpenedUnitIsMicrophone();

// While pulled, every virtual unit's link dies as a real one does when its
// cable is pulled; units opened after it is plugged back work again.
void SetVirtualUnitCablePulled(bool pulled);

}  // namespace usblink
