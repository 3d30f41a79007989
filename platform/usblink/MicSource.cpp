/*
 * Supplies the unit's signal from a microphone, through the sound server when it gives a list of
 * sources and through PortAudio otherwise. Either way a foreign thread feeds the resampler, and
 * Pull drains it on the reader's side. The two sides share the ring inside the resampler, the gain
 * and the time of the last callback. Healthy judges from activity and those times whether the
 * source is still worth keeping. The resampler must exist before capture starts and outlive it.
 */
#include "MicSource.h"

#include <portaudio.h>

#include <algorithm>
#include <cmath>

#include "UnitNotice.h"
#include "VirtualUnitControl.h"
#include "platform/audio/ServerSources.h"

namespace usblink {
namespace {

using Clock = std::chrono::steady_clock;
// Through a sound server's ALSA plugin the first callback may come seconds
// after the start; a stall that ends is a busy machine, not a gone device.
// PortAudio ends the stream itself when the device goes; these limits catch
// a stream that stays open but is never fed again.
constexpr auto kStartupGrace = std::chrono::seconds(10);
constexpr auto kStallLimit = std::chrono::seconds(10);
// A server restarting or a headset re-plugged comes back within this.
constexpr auto kReconnectGrace = std::chrono::seconds(15);

// One unit at a time is open, so one gain serves the callback.
std::atomic<float> gainFactor{1.0f};
// Kept beside the factor so that MicrophoneGain returns the set value without converting back.
std::atomic<double> gainDecibels{0.0};

// A steady clock as a plain integer, which fits an atomic; a stored 0 can then mean that nothing
// has happened yet.
int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// PortAudio must be initialised. Devices without inputs are skipped, so a second list leads from
// the position found back to PortAudio's index: with an output at 0 and inputs at 1 and 2,
// position 1 means device 2.
PaDeviceIndex FindAlsaDevice(const std::string& name) {
    if (name.empty()) return Pa_GetDefaultInputDevice();
    std::vector<audio::CaptureDevice> devices;
    std::vector<PaDeviceIndex> indices;
    for (PaDeviceIndex i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (!info || info->maxInputChannels <= 0) continue;
        devices.push_back({info->name, info->name});
        indices.push_back(i);
    }
    const int found = audio::FindCaptureDevice(devices, name);
    return found < 0 ? paNoDevice : indices[static_cast<size_t>(found)];
}

std::string MissingMessage(const std::string& name) {
    return name.empty() ? "Микрофон не найден"
                        : "Микрофон \"" + AbridgedForMessage(name) + "\" не найден";
}

// PortAudio is counted by Pa_Initialize/Pa_Terminate pairs; each open unit holds one.
class PortAudioUse {
public:
    PortAudioUse() : ok_(Pa_Initialize() == paNoError) {}
    ~PortAudioUse() {
        if (ok_) Pa_Terminate();
    }
    bool Ok() const { return ok_; }
    // Hands the duty to call Pa_Terminate to the open source, whose destructor does it. Ok() is
    // false from then on.
    void Keep() { ok_ = false; }

private:
    bool ok_;
};

// Runs on PortAudio's thread; self is the MicSource given when the stream was opened.
int OnAudio(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
            PaStreamCallbackFlags, void* self) {
    static_cast<MicSource*>(self)->Deliver(static_cast<const float*>(input), frames);
    return paContinue;
}

}  // namespace

// The callback reads the factor for each buffer, so a change is heard while recording. The value
// is limited first, then 0 dB becomes a factor of 1 and 6 dB about 2.
void SetMicrophoneGain(double gainDb) {
    gainDb = std::clamp(gainDb, kMinMicGainDb, kMaxMicGainDb);
    gainDecibels.store(gainDb, std::memory_order_relaxed);
    gainFactor.store(static_cast<float>(std::pow(10.0, gainDb / 20.0)), std::memory_order_relaxed);
}

double MicrophoneGain() { return gainDecibels.load(std::memory_order_relaxed); }

// Falls back to the default microphone when the named one cannot be opened but some capture device
// exists, and leaves a notice about it. An empty name already means the default, so it is not
// tried twice.
std::unique_ptr<SignalSource> OpenMicrophone(const UnitSelection& selection, std::string* error) {
    std::string device = selection.argument;
    std::unique_ptr<MicSource> source = MicSource::Open(device, error);
    if (!source && !device.empty() && MicSource::CaptureDeviceExists()) {
        // Copied because the second attempt writes to the same string.
        const std::string missing = *error;
        source = MicSource::Open("", error);
        if (!source) return nullptr;
        AddUnitNotice(missing + "; используется микрофон по умолчанию");
        // From here on the default device is in use, so the stored gain is looked up under the
        // empty name.
        device.clear();
    }
    if (!source) return nullptr;
    // A gain in the selection was meant for the device it names. If "USB" was asked for and the
    // default was opened, the names differ and the stored gain or 0 dB applies.
    const bool ownGain = device == selection.argument && selection.gainDb;
    SetMicrophoneGain(ownGain ? *selection.gainDb : StoredMicGain(".", device).value_or(0.0));
    return source;
}

// Follows the same order as Open: a list from the server decides even when it is empty, and
// PortAudio is asked only when there is no list.
bool MicSource::CaptureDeviceExists() {
    if (const auto sources = audio::ListServerSources()) return !sources->empty();
    PortAudioUse portAudio;
    return portAudio.Ok() && Pa_GetDefaultInputDevice() != paNoDevice;
}

std::unique_ptr<MicSource> MicSource::Open(const std::string& deviceName, std::string* error) {
    std::unique_ptr<MicSource> source(new MicSource);
    // The startup grace in Healthy counts from here, so the time spent opening is part of it.
    source->openedNs_ = NowNs();
    if (const auto sources = audio::ListServerSources()) {
        const int found = audio::FindCaptureDevice(*sources, deviceName);
        if (found < 0) {
            *error = MissingMessage(deviceName);
            return nullptr;
        }
        if (!source->OpenServerSource((*sources)[static_cast<size_t>(found)], deviceName.empty(),
                                      error))
            return nullptr;
        return source;
    }
    if (!source->OpenAlsa(deviceName, error)) return nullptr;
    return source;
}

bool MicSource::OpenServerSource(const audio::CaptureDevice& device, bool byDefault,
                                 std::string* error) {
    resampler_ = std::make_unique<CaptureResampler>(ServerCapture::kRate);
    // The callback holds the resampler's address and not this object. It is created before the
    // server capture because buffers may arrive as soon as that opens.
    CaptureResampler* resampler = resampler_.get();
    server_ = ServerCapture::Open(
        byDefault ? "" : device.name, device.description,
        [resampler](const float* interleaved, size_t frames) {
            resampler->OnCapture(interleaved, frames, ServerCapture::kChannels,
                                 gainFactor.load(std::memory_order_relaxed));
        },
        error);
    return server_ != nullptr;
}

bool MicSource::OpenAlsa(const std::string& deviceName, std::string* error) {
    // Every early return below releases PortAudio through this object; only success keeps it.
    PortAudioUse portAudio;
    if (!portAudio.Ok()) {
        *error = "Не удалось запустить звуковую подсистему для микрофона";
        return false;
    }
    const PaDeviceIndex device = FindAlsaDevice(deviceName);
    if (device == paNoDevice) {
        *error = MissingMessage(deviceName);
        return false;
    }
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    resampler_ = std::make_unique<CaptureResampler>(info->defaultSampleRate);

    PaError opened = paInvalidChannelCount;
    // One channel is preferred, then two if the device has them. A device with eight inputs is
    // tried with 1 and then 2.
    for (int channels : {1, std::min(info->maxInputChannels, 2)}) {
        PaStreamParameters input{device, channels, paFloat32, info->defaultLowInputLatency,
                                 nullptr};
        // Set before the stream can run, because Deliver uses it to step through the interleaved
        // frames.
        channels_ = channels;
        opened = Pa_OpenStream(&stream_, &input, nullptr, info->defaultSampleRate,
                               paFramesPerBufferUnspecified, paClipOff, &OnAudio, this);
        if (opened == paNoError) break;
    }
    if (opened != paNoError || Pa_StartStream(stream_) != paNoError) {
        *error = std::string("Не удалось открыть микрофон \"") + info->name +
                 "\": " + Pa_GetErrorText(opened);
        // A stream that opened but did not start still has to be closed. stream_ then returns to
        // null, or the destructor would close it and terminate PortAudio a second time.
        if (opened == paNoError) Pa_CloseStream(stream_);
        stream_ = nullptr;
        return false;
    }
    portAudio.Keep();
    return true;
}

MicSource::~MicSource() {
    server_.reset();  // its thread feeds the resampler
    if (!stream_) return;
    // Stopping waits until the callback is finished, so the resampler is still there for its last
    // buffer.
    Pa_StopStream(stream_);
    Pa_CloseStream(stream_);
    Pa_Terminate();
}

// A callback without input adds no samples but still records the time, since it shows that the
// stream is alive.
void MicSource::Deliver(const float* input, unsigned long frames) {
    if (input)
        resampler_->OnCapture(input, frames, channels_, gainFactor.load(std::memory_order_relaxed));
    lastCallbackNs_.store(NowNs(), std::memory_order_relaxed);
}

// Refills only when the previous batch is used up, so nothing is lost between calls. With 500
// samples ready, two requests for 300 give 300 and then 200. It never waits and returns 0 when
// nothing was captured.
size_t MicSource::Pull(int16_t* out, size_t count) {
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

// A server source is given up only when it is not recording and its interruption has lasted 15
// seconds; a time of 0 means there was none.
bool MicSource::Healthy() const {
    const auto since = [](int64_t ns) { return std::chrono::nanoseconds(NowNs() - ns); };
    if (server_) {
        const int64_t interruptedAt = server_->InterruptedAtNs();
        return server_->Recording() || interruptedAt == 0 || since(interruptedAt) < kReconnectGrace;
    }
    // PortAudio answers 1 for active, 0 for stopped and a negative number for an error, so
    // anything but 1 is a failure.
    if (!stream_ || Pa_IsStreamActive(stream_) != 1) return false;
    const int64_t lastCallback = lastCallbackNs_.load(std::memory_order_relaxed);
    // No callback yet: the age of the source counts. Afterwards the age of the last callback does,
    // so one 4 seconds ago passes and one 12 seconds ago does not.
    if (lastCallback == 0) return since(openedNs_) < kStartupGrace;
    return since(lastCallback) < kStallLimit;
}

}  // namespace usblink
