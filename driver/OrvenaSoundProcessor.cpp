// The exported functions: each forwards to the one SoundProcessor.
#include "OrvenaSoundProcessor.h"

#include "SoundProcessor.h"

namespace {
driver::SoundProcessor& Driver() { return driver::SoundProcessor::Instance(); }
}  // namespace

extern "C" {

// Arguments and return codes pass through unchanged here and below, so what a null pointer or a
// call out of order does is decided in SoundProcessor.
int32_t Open() { return Driver().Open(); }
int32_t Close() { return Driver().Close(); }
int32_t DriverVersion(DLLPARAM* param) { return Driver().DriverVersion(param); }
int32_t GetProcessorVersion() { return Driver().GetProcessorVersion(); }
int32_t Reset() { return Driver().Reset(); }
int32_t SetP2Bit(int32_t bit) { return Driver().SetP2Bit(bit); }
int32_t ClrP2Bit(int32_t bit) { return Driver().ClrP2Bit(bit); }
int32_t GetP2(int32_t* value) { return Driver().GetP2(value); }
int32_t StartScan() { return Driver().StartScan(); }
int32_t StopScan() { return Driver().StopScan(); }

// For this and the three readers below, max counts elements, not bytes: int16 samples here,
// doubles in the others.
int32_t ReadADCData(int16_t* buffer, uint32_t max, uint32_t* count) {
    return Driver().ReadADCData(buffer, max, count);
}
int32_t ReadAmplitudeData(double* buffer, uint32_t max, uint32_t* count) {
    return Driver().ReadAmplitudeData(buffer, max, count);
}
int32_t ReadFreqData(double* buffer, uint32_t max, uint32_t* count) {
    return Driver().ReadFreqData(buffer, max, count);
}
int32_t ReadF0Data(double* buffer, uint32_t max, uint32_t* count) {
    return Driver().ReadF0Data(buffer, max, count);
}
// No size goes with this buffer, so the caller must provide room for the whole spectrum.
int32_t ReadSpectre(double* buffer) { return Driver().ReadSpectre(buffer); }
int32_t ReadFreq() { return Driver().ReadFreq(); }
int32_t AcquisitionLost() { return Driver().AcquisitionLost(); }
int32_t WaitForValues(uint32_t timeoutMs) { return Driver().WaitForValues(timeoutMs); }
// A wake-up can stand for a single batch of 1280 samples while an F0 needs 2560, so ReadF0Data may
// have nothing new after it.
int32_t WaitForMeasures(uint32_t timeoutMs) { return Driver().WaitForMeasures(timeoutMs); }
}
