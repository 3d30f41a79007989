#pragma once
// Exports of the signal-processing unit's driver. Plain functions on
// module-wide state, one unit and one caller; 1 is success, 0 failure.
#include <cstdint>

// Only these functions leave the library; everything else in it is hidden.
#pragma GCC visibility push(default)
extern "C" {

struct DLLPARAM {
    int32_t major;
    int32_t minor;
};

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
int32_t ReadSpectre(double* buffer);  // 65 values
int32_t ReadFreq();
// Beyond the original exports: 1 when the acquisition ended by itself.
int32_t AcquisitionLost();
// Also beyond them: 1 when the acquisition put values in the rings since the
// last call, waiting at most timeoutMs; lets a reader sleep between batches.
int32_t WaitForValues(uint32_t timeoutMs);
// Likewise for new measures only: raw samples come with every read from the
// unit, measures once per 1280 samples, so a reader of measures alone sleeps
// through the reads in between.
int32_t WaitForMeasures(uint32_t timeoutMs);
}
#pragma GCC visibility pop
