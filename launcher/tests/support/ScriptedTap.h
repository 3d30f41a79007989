#pragma once
// A stand-in for the unit under the signal check: the test queues samples as
// a microphone would capture them; they come out at the gain set, clipped
// to 16 bits as the virtual unit does. Settings calls are recorded.
#include <deque>
#include <string>
#include <vector>

#include "SignalTap.h"

namespace voxmenu::testing {

class ScriptedTap : public SignalTap {
public:
    UnitInUse unit{UnitKind::Microphone, ""};
    bool gainStored = false;
    double gainDb = 0.0;
    bool precise = false;
    int32_t version = 7;
    std::optional<int32_t> p2 = 0x3F;
    // As a sound server lists them: stored by name, shown by description.
    std::vector<audio::CaptureDevice> devices{
        {"alsa_input.pci-0000_00_1f.3.analog-stereo", "Built-in Audio", true, true},
        {"alsa_input.usb-Logitech_USB_Headset-00.mono-fallback", "USB Headset", false, true}};
    std::string notice;
    bool failStore = false;

    std::vector<std::string> calls;
    bool scanning = false;

    // Captured samples, before the gain.
    void Capture(const std::vector<int16_t>& samples);
    void CaptureSilence(double seconds);
    size_t Pending() const { return pending_.size(); }

    UnitInUse Unit() override { return unit; }
    bool GainStored() override { return gainStored; }
    bool StartScan() override;
    void StopScan() override;
    size_t ReadSamples(int16_t* buffer, size_t max) override;
    int32_t UnitVersion() override { return version; }
    std::optional<int32_t> PortP2() override { return p2; }
    std::vector<audio::CaptureDevice> CaptureDevices() override { return devices; }
    bool ChooseDevice(const std::string& name, std::string* error) override;
    double Gain() override { return gainDb; }
    bool StoreGain(double gain, std::string* error) override;
    bool PrecisePitch() override { return precise; }
    bool SetPrecisePitch(bool on, std::string* error) override;
    std::string TakeNotice() override;

private:
    std::deque<int16_t> pending_;
};

}  // namespace voxmenu::testing
