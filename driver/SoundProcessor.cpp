/*
 * Turns the exported calls into one-byte commands on the unit's link and into reads of the rings
 * that the acquisition thread fills. Both sides share one DriverState, which the thread holds by
 * reference. Commands and reads do their work only between a successful Open and the next Close;
 * before that they return a failure value. Work that flushes the link holds state_.gate, which
 * keeps the thread between passes meanwhile.
 */
#include "SoundProcessor.h"

#include <chrono>
#include <thread>

#include "IniFile.h"
#include "MessageService.h"
#include "OrvenaSoundProcessor.h"

namespace driver {

namespace {

enum Command : uint8_t {
    kReset = 1,
    kVersion = 2,
    kStartScan = 7,
    kStopScan = 8,
    kClearP2Bit0 = 10,
    kGetP2 = 18,
};

constexpr int32_t kDllVersion = 257;
// Bit 4 would give 10 + 2 * 4 = 18, which is kGetP2.
constexpr int kPortBits = 4;

void Wait(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The teacher's choice of pitch estimator, [signal] pitch= of the launcher's
// settings; anything but "precise" keeps the unit's rule.
PitchMethod ConfiguredPitchMethod() {
    const std::string value = platform::IniFile("orvena.ini").ReadString("signal", "pitch", "");
    return value == "precise" ? PitchMethod::Precise : PitchMethod::Rule;
}

}  // namespace

SoundProcessor& SoundProcessor::Instance() {
    static SoundProcessor processor;
    return processor;
}

// Takes the device, the transform and the thread in that order and gives back what it has on
// failure. The opened flag is set last, so other calls refuse until everything is in place.
int32_t SoundProcessor::Open() {
    if (state_.opened.load()) {
        Close();  // a second Open starts afresh rather than leaking the first
    }
    if (!state_.link.OpenDevice()) {
        return 0;
    }
    // The transform exists before the thread that uses it starts.
    if (!state_.transform.Create()) {
        // Close would skip the device here, because opened is still false.
        state_.link.CloseDevice();
        return 0;
    }
    state_.measures.SetPitchMethod(ConfiguredPitchMethod());
    // Cleared before Start: done later, it could wipe out a loss the new thread has just reported.
    state_.acquisitionLost.store(false);
    thread_.Start();
    state_.opened.store(true);
    return 1;
}

int32_t SoundProcessor::Close() {
    if (state_.opened.load()) {
        // StopScan refuses once opened is false, so the flag is cleared at the end. Its result is
        // ignored, since closing must go on without an answering unit.
        StopScan();
        thread_.Stop();  // joined: it no longer reads the device or the transform
        state_.link.CloseDevice();
    }
    state_.transform.Release();
    state_.scanning.store(false);  // a closed unit does not scan, even if its last flush failed
    state_.opened.store(false);
    return 1;
}

int32_t SoundProcessor::DriverVersion(DLLPARAM* param) {
    if (param) {
        param->major = kDllVersion;
        param->minor = kDllVersion;
    }
    return 1;
}

// Leaves the scan stopped; the caller must start it again. -1 means closed, a failed flush or no
// answer, but also an answer of 0xFF.
int32_t SoundProcessor::GetProcessorVersion() {
    if (!state_.opened.load()) {
        return -1;
    }
    // StopScan takes the gate itself, so both calls stay outside the block below. Together with
    // the pause they take at least 100 + 50 + 100 = 250 ms.
    StopScan();
    Wait(50);
    StopScan();
    uint8_t version = 0;
    bool answered = false;
    {
        // Held only in this block, so the message box does not keep the link from the thread.
        LinkHold hold(state_.gate);
        if (!state_.link.Flush()) {
            return -1;
        }
        answered = state_.link.SendCommand(kVersion, &version, 1);
    }
    if (!answered) {
        platform::ShowMessageBox("Ошибка", "Блок обработки сигнала не отвечает на запрос");
        return -1;
    }
    // The byte is read as signed: 200 comes back as 200 - 256 = -56.
    return static_cast<int8_t>(version);
}

int32_t SoundProcessor::Reset() {
    if (!state_.opened.load()) {
        return 0;
    }
    state_.link.SendCommand(kReset);
    return 1;
}

int32_t SoundProcessor::SendPortBit(int32_t bit, uint8_t clearCode) {
    if (!state_.opened.load() || bit < 0 || bit >= kPortBits) {
        return 0;
    }
    // Bit 3 gives 10 + 6 = 16 to clear and 11 + 6 = 17 to set.
    state_.link.SendCommand(static_cast<uint8_t>(clearCode + 2 * bit));
    return 1;
}

int32_t SoundProcessor::SetP2Bit(int32_t bit) { return SendPortBit(bit, kClearP2Bit0 + 1); }

int32_t SoundProcessor::ClrP2Bit(int32_t bit) { return SendPortBit(bit, kClearP2Bit0); }

int32_t SoundProcessor::GetP2(int32_t* value) {
    if (!state_.opened.load()) {
        return 0;
    }
    LinkHold hold(state_.gate);
    if (!state_.link.Flush()) {
        return 0;
    }
    uint8_t port = 0;
    const bool ok = state_.link.SendCommand(kGetP2, &port, 1);
    // Written even when the query fails, so the caller must look at the result first. A null value
    // is accepted.
    if (value) {
        *value = port;
    }
    return ok ? 1 : 0;
}

// Moves both positions of each ring, so the writer must be idle: either the driver is closed or
// the caller holds the gate.
void SoundProcessor::ResetMeasureState() {
    state_.spectrum.Fill(Spectrum::kFloorDb);
    state_.adcRing.Reset();
    state_.amplitudeRing.Reset();
    state_.freqRing.Reset();
    state_.f0Ring.Reset();
}

int32_t SoundProcessor::StartScan() {
    if (!state_.opened.load()) {
        ResetMeasureState();  // no thread runs while closed
        return 0;
    }
    const int32_t started = StartScanHoldingTheLink();
    state_.scanning.Wake();  // the link is free again: the thread reads at once
    return started;
}

int32_t SoundProcessor::StartScanHoldingTheLink() {
    // Held for the whole start: the thread is between passes while its
    // positions and buffer are reset.
    LinkHold hold(state_.gate);
    ResetMeasureState();
    // A sync byte kept from the last scan would otherwise take the first two new bytes as its
    // sample.
    state_.decoder.Clear();
    if (!state_.link.Flush()) {
        return 0;
    }
    state_.link.SendCommand(kStartScan);
    state_.scanning.store(true);
    return 1;
}

int32_t SoundProcessor::StopScan() {
    if (!state_.opened.load()) {
        return 0;
    }
    LinkHold hold(state_.gate);
    // The unit may miss a stop while it streams; three, with room to settle.
    for (int settleMs : {20, 30, 50}) {
        state_.link.SendCommand(kStopScan);
        Wait(settleMs);
    }
    if (!state_.link.Flush()) {
        return 0;
    }
    // Not reached when the flush fails: the call returns 0 and scanning stays set.
    state_.scanning.store(false);
    return 1;
}

int32_t SoundProcessor::ReadADCData(int16_t* buffer, uint32_t max, uint32_t* count) {
    if (!state_.opened.load()) {
        return 0;
    }
    *count = state_.adcRing.Read(buffer, max);
    return 1;
}

int32_t SoundProcessor::ReadValues(ValueRing& ring, double* buffer, uint32_t max, uint32_t* count) {
    if (!state_.opened.load()) {
        return 0;
    }
    *count = ring.Read(buffer, max);
    return 1;
}

int32_t SoundProcessor::ReadAmplitudeData(double* buffer, uint32_t max, uint32_t* count) {
    return ReadValues(state_.amplitudeRing, buffer, max, count);
}

int32_t SoundProcessor::ReadFreqData(double* buffer, uint32_t max, uint32_t* count) {
    return ReadValues(state_.freqRing, buffer, max, count);
}

int32_t SoundProcessor::ReadF0Data(double* buffer, uint32_t max, uint32_t* count) {
    return ReadValues(state_.f0Ring, buffer, max, count);
}

int32_t SoundProcessor::ReadSpectre(double* buffer) {
    if (!state_.opened.load()) {
        return 0;
    }
    state_.spectrum.CopyTo(buffer);
    return 1;
}

// Gives 0 after Close even if the loss flag is still set; the next Open clears it.
int32_t SoundProcessor::AcquisitionLost() const {
    return state_.opened.load() && state_.acquisitionLost.load() ? 1 : 0;
}

int32_t SoundProcessor::WaitForValues(uint32_t timeoutMs) {
    return state_.valuesReady.WaitForNew(std::chrono::milliseconds(timeoutMs)) ? 1 : 0;
}

int32_t SoundProcessor::WaitForMeasures(uint32_t timeoutMs) {
    return state_.measuresReady.WaitForNew(std::chrono::milliseconds(timeoutMs)) ? 1 : 0;
}

// Returns the oldest pending frequency without its fraction, 219.9 as 219, and discards the rest.
// It drains the same ring as ReadFreqData, so each takes values from the other.
int32_t SoundProcessor::ReadFreq() {
    if (!state_.opened.load()) {
        return 0;
    }
    double oldest = 0.0;
    if (!state_.freqRing.DrainOldest(&oldest)) {
        return -1;
    }
    return static_cast<int32_t>(oldest);
}

}  // namespace driver
