#pragma once
// The driver's control and read functions over its module-wide state; the
// exports forward here. Control functions run on the caller's thread; the
// read functions may run on another (one reader per ring).
#include <cstdint>

#include "AmplifierDriver.h"
#include "DriverState.h"

struct DLLPARAM;

namespace driver {

class SoundProcessor {
public:
    int32_t Open();
    int32_t Close();
    int32_t DriverVersion(DLLPARAM* param);
    int32_t GetProcessorVersion();
    int32_t Reset();
    int32_t SetP2Bit(int32_t bit);
    int32_t ClrP2Bit(int32_t bit);
    int32_t GetP2(int32_t* value);
    int32_t StartScan();
    int32_t StopScan();

    int32_t ReadADCData(int16_t* buffer, uint32_t max, uint32_t* count);
    int32_t ReadAmplitudeData(double* buffer, uint32_t max, uint32_t* count);
    int32_t ReadFreqData(double* buffer, uint32_t max, uint32_t* count);
    int32_t ReadF0Data(double* buffer, uint32_t max, uint32_t* count);
    int32_t ReadSpectre(double* buffer);
    int32_t ReadFreq();
    // 1 when the acquisition ended by itself since the last Open (a read
    // failed: the cable was pulled, the unit went away).
    int32_t AcquisitionLost() const;
    // The reader's thread: 1 when values came since its last call, waiting
    // at most timeoutMs for them.
    int32_t WaitForValues(uint32_t timeoutMs);
    // The same for new measures only (loudness, frequency, pitch, spectrum).
    int32_t WaitForMeasures(uint32_t timeoutMs);

    // The one instance behind the exports.
    static SoundProcessor& Instance();

private:
    // Sends a P2 bit command: 10 + 2n clears bit n, 11 + 2n sets it.
    int32_t SendPortBit(int32_t bit, uint8_t clearCode);
    int32_t StartScanHoldingTheLink();
    int32_t ReadValues(ValueRing& ring, double* buffer, uint32_t max, uint32_t* count);
    void ResetMeasureState();

    DriverState state_;
    AmplifierDriver thread_{state_};  // declared last: ends before the state goes
};

}  // namespace driver
