/*
 * Opens a PortAudio capture stream and turns its callbacks into samples the consumer can pull.
 * OnAudio hands each buffer to Deliver, which applies the shared gain, queues the frames in the
 * resampler and stamps the time; Pull drains the resampler on the consumer's side, and Healthy
 * reads the stamp. OpenMicrophone sits on top: it picks the device, falls back to the default one
 * and sets the gain.
 */
#include "MicSource.h"

#include <portaudio.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "UnitNotice.h"
#include "VirtualUnitControl.h"

namespace usblink {
namespace {

using Clock = std::chrono::steady_clock;
// Capture devices deliver every few tens of milliseconds; a second without
// a callback means the device has gone.
constexpr auto kSilentDeviceLimit = std::chrono::seconds(1);

// One unit at a time is open, so one gain serves the callback.
std::atomic<float> gainFactor{1.0f};
std::atomic<double> gainDecibels{0.0};

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// Folds case one byte at a time. An empty needle matches anything, but FindCaptureDevice handles
// the empty name before it gets here.
bool Contains(std::string_view haystack, std::string_view needle) {
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != haystack.end();
}

PaDeviceIndex FindCaptureDevice(const std::string& name) {
    if (name.empty()) return Pa_GetDefaultInputDevice();
    for (PaDeviceIndex i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        // Output-only devices are passed over, since their names may contain the text too.
        if (info && info->maxInputChannels > 0 && Contains(info->name, name)) return i;
    }
    return paNoDevice;
}

// PortAudio is counted by Pa_Initialize/Pa_Terminate pairs; each open unit holds one.
class PortAudioUse {
public:
    PortAudioUse() : ok_(Pa_Initialize() == paNoError) {}
    ~PortAudioUse() {
        if (ok_) Pa_Terminate();
    }
    bool Ok() const { return ok_; }
    // Hands the count to the MicSource: this destructor then skips Pa_Terminate and ~MicSource
    // calls it instead.
    void Keep() { ok_ = false; }

private:
    bool ok_;
};

int OnAudio(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
            PaStreamCallbackFlags, void* self) {
    static_cast<MicSource*>(self)->Deliver(static_cast<const float*>(input), frames);
    return paContinue;
}

}  // namespace

void SetMicrophoneGain(double gainDb) {
    gainDb = std::clamp(gainDb, kMinMicGainDb, kMaxMicGainDb);
    gainDecibels.store(gainDb, std::memory_order_relaxed);
    // Decibels of amplitude to a factor: 0 dB gives 1, and each 20 dB multiplies it by 10.
    gainFactor.store(static_cast<float>(std::pow(10.0, gainDb / 20.0)), std::memory_order_relaxed);
}

double MicrophoneGain() { return gainDecibels.load(std::memory_order_relaxed); }

std::unique_ptr<SignalSource> OpenMicrophone(const UnitSelection& selection, std::string* error) {
    std::string device = selection.argument;
    std::unique_ptr<MicSource> source = MicSource::Open(device, error);
    if (!source && !device.empty() && MicSource::CaptureDeviceExists()) {
        // Copied because the second Open may overwrite *error, while the notice must tell why the
        // named device was not used.
        const std::string missing = *error;
        source = MicSource::Open("", error);
        if (!source) return nullptr;
        AddUnitNotice(missing + "; используется микрофон по умолчанию");
        device.clear();
    }
    if (!source) return nullptr;
    // After a fallback `device` is empty and differs from the argument, so a gain chosen for the
    // named microphone is not applied to the default one.
    const bool ownGain = device == selection.argument && selection.gainDb;
    SetMicrophoneGain(ownGain ? *selection.gainDb : StoredMicGain(".", device).value_or(0.0));
    return source;
}

bool MicSource::CaptureDeviceExists() {
    PortAudioUse portAudio;
    return portAudio.Ok() && Pa_GetDefaultInputDevice() != paNoDevice;
}

std::unique_ptr<MicSource> MicSource::Open(const std::string& deviceName, std::string* error) {
    PortAudioUse portAudio;
    if (!portAudio.Ok()) {
        *error = "Не удалось запустить звуковую подсистему для микрофона";
        return nullptr;
    }
    const PaDeviceIndex device = FindCaptureDevice(deviceName);
    if (device == paNoDevice) {
        *error =
            deviceName.empty() ? "Микрофон не найден" : "Микрофон \"" + deviceName + "\" не найден";
        return nullptr;
    }
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    std::unique_ptr<MicSource> source(new MicSource);
    source->resampler_ = std::make_unique<CaptureResampler>(info->defaultSampleRate);
    // Stamped before the stream starts, so Healthy does not take the wait for the first callback
    // for a dead device.
    source->lastCallbackNs_ = NowNs();

    PaError opened = paInvalidChannelCount;
    // Mono first, then up to two channels for devices that refuse mono. channels_ is set before
    // each try because Deliver reads it from the callback.
    for (int channels : {1, std::min(info->maxInputChannels, 2)}) {
        PaStreamParameters input{device, channels, paFloat32, info->defaultLowInputLatency,
                                 nullptr};
        source->channels_ = channels;
        opened = Pa_OpenStream(&source->stream_, &input, nullptr, info->defaultSampleRate,
                               paFramesPerBufferUnspecified, paClipOff, &OnAudio, source.get());
        if (opened == paNoError) break;
    }
    if (opened != paNoError || Pa_StartStream(source->stream_) != paNoError) {
        *error = std::string("Не удалось открыть микрофон \"") + info->name +
                 "\": " + Pa_GetErrorText(opened);
        if (opened == paNoError) Pa_CloseStream(source->stream_);
        // A null stream_ makes ~MicSource return early; the PortAudio count is still portAudio's
        // to release here.
        source->stream_ = nullptr;
        return nullptr;
    }
    portAudio.Keep();
    return source;
}

MicSource::~MicSource() {
    if (!stream_) return;
    // The stream must stop before the members go, because the callback uses resampler_.
    Pa_StopStream(stream_);
    Pa_CloseStream(stream_);
    Pa_Terminate();
}

void MicSource::Deliver(const float* input, unsigned long frames) {
    if (input)
        resampler_->OnCapture(input, frames, channels_, gainFactor.load(std::memory_order_relaxed));
    // Stamped even for a buffer without input: it shows that the callbacks still come.
    lastCallbackNs_.store(NowNs(), std::memory_order_relaxed);
}

size_t MicSource::Pull(int16_t* out, size_t count) {
    // Refills only when the last batch is used up. With 500 samples ready and a count of 300,
    // calls give 300, then 200, then drain again; a result below count, even 0, means no more is
    // ready, and Pull does not wait.
    if (readyPosition_ >= ready_.size()) {
        ready_.clear();
        readyPosition_ = 0;
        resampler_->Drain(ready_);
    }
    const size_t take = std::min(count, ready_.size() - readyPosition_);
    std::copy_n(ready_.begin() + readyPosition_, take, out);
    readyPosition_ += take;
    return take;
}

bool MicSource::Healthy() const {
    // PortAudio answers 1 for active, 0 for stopped and a negative error code, so only 1 passes.
    if (!stream_ || Pa_IsStreamActive(stream_) != 1) return false;
    const auto silentFor =
        std::chrono::nanoseconds(NowNs() - lastCallbackNs_.load(std::memory_order_relaxed));
    return silentFor < kSilentDeviceLimit;
}

}  // namespace usblink
