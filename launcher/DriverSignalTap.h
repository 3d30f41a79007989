#pragma once
// The signal check over the real unit: the driver's scan and raw samples,
// the transport's unit choice and microphone gain, the launcher's
// orvena.ini. A change of microphone or estimator reopens the unit through
// the exercise library so that the driver reads it. UI thread only.
#include "SignalTap.h"
#include "VoxHost.h"

namespace voxmenu {

class DriverSignalTap final : public SignalTap {
public:
    explicit DriverSignalTap(VoxHost& host) : host_(host) {}

    UnitInUse Unit() override;
    bool GainStored() override;
    bool StartScan() override;
    void StopScan() override;
    size_t ReadSamples(int16_t* buffer, size_t max) override;
    int32_t UnitVersion() override;
    std::optional<int32_t> PortP2() override;
    std::vector<audio::CaptureDevice> CaptureDevices() override;
    bool ChooseDevice(const std::string& name, std::string* error) override;
    double Gain() override;
    bool StoreGain(double gainDb, std::string* error) override;
    bool PrecisePitch() override;
    bool SetPrecisePitch(bool on, std::string* error) override;
    std::string TakeNotice() override;

private:
    // Closes and opens the unit so that it reads its settings afresh.
    bool Reopen(std::string* error);

    VoxHost& host_;
    bool scanning_ = false;
};

}  // namespace voxmenu
