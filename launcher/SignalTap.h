#pragma once
// What the signal check reaches of the unit: its samples while it scans,
// what it is, and the settings the teacher changes there (the microphone,
// its gain, the pitch estimator). The program puts the driver and the
// transport behind it; tests a recorded signal. UI thread only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/CaptureDevices.h"

namespace voxmenu {

enum class UnitKind { Microphone, Serial, Other };

struct UnitInUse {
    UnitKind kind = UnitKind::Other;
    std::string device;                // the microphone's name as chosen; "" the default one
    bool chosenByEnvironment = false;  // ORVENA_UNIT, which unit.conf does not override
};

class SignalTap {
public:
    virtual ~SignalTap() = default;

    virtual UnitInUse Unit() = 0;
    // A microphone gain is stored for the unit in use.
    virtual bool GainStored() = 0;

    virtual bool StartScan() = 0;
    virtual void StopScan() = 0;
    // The samples streamed since the last call, at most max.
    virtual size_t ReadSamples(int16_t* buffer, size_t max) = 0;
    virtual int32_t UnitVersion() = 0;
    virtual std::optional<int32_t> PortP2() = 0;

    virtual std::vector<audio::CaptureDevice> CaptureDevices() = 0;
    // Writes the choice to unit.conf and opens that microphone; false with a
    // message for the user.
    virtual bool ChooseDevice(const std::string& name, std::string* error) = 0;
    virtual double Gain() = 0;
    // Applies the gain at once and stores it with the microphone in unit.conf.
    virtual bool StoreGain(double gainDb, std::string* error) = 0;
    virtual bool PrecisePitch() = 0;
    // Writes [signal] pitch= of orvena.ini; the exercises use it from now on.
    virtual bool SetPrecisePitch(bool on, std::string* error) = 0;

    // What opening the unit told the user (a gone microphone, a refused gain).
    virtual std::string TakeNotice() = 0;
};

}  // namespace voxmenu
