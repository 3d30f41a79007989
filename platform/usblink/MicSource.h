#pragma once
// The computer's microphone as the unit's signal: a source of the desktop's
// sound server when one answers, else an ALSA device through PortAudio; the
// default one or the one a stored choice names (audio::FindCaptureDevice),
// at its own rate, resampled to 23437.5 Hz mono.
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "CaptureResampler.h"
#include "ServerCapture.h"
#include "SignalSource.h"
#include "UnitSelection.h"
#include "platform/audio/CaptureDevices.h"

namespace usblink {

// The microphone a selection names at its gain (the selection's, else the
// one unit.conf stores for it); a named device that has gone gives way to the
// default device with a notice. nullptr with a Russian message in *error.
std::unique_ptr<SignalSource> OpenMicrophone(const UnitSelection& selection, std::string* error);

class MicSource : public SignalSource {
public:
    // nullptr with a Russian message in *error when no such device opens.
    static std::unique_ptr<MicSource> Open(const std::string& deviceName, std::string* error);
    // Whether a capture device is there now (what "auto" asks).
    static bool CaptureDeviceExists();
    ~MicSource() override;

    size_t Pull(int16_t* out, size_t count) override;
    bool Live() const override { return true; }
    // False once the stream has ended or the device is gone; a slow start
    // and a stall that ends are not a loss.
    bool Healthy() const override;

    // Audio callback thread only: one buffer of captured frames.
    void Deliver(const float* input, unsigned long frames);

private:
    MicSource() = default;
    bool OpenAlsa(const std::string& deviceName, std::string* error);
    bool OpenServerSource(const audio::CaptureDevice& device, bool byDefault, std::string* error);

    void* stream_ = nullptr;  // PaStream
    std::unique_ptr<ServerCapture> server_;
    int64_t openedNs_ = 0;
    int channels_ = 1;
    std::unique_ptr<CaptureResampler> resampler_;
    std::atomic<int64_t> lastCallbackNs_{0};  // 0 until the first callback
    std::vector<int16_t> ready_;
    size_t readyPosition_ = 0;
};

}  // namespace usblink
