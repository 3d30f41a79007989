#pragma once
// The unit's transport: the nine calls the driver makes, whatever carries the
// bytes (a serial bridge, a pseudo-terminal, the in-process virtual unit).
// Every call returns a status; 0 is success. The unit is chosen at
// GetDeviceCount/OpenDevice time (UnitSelection.h: ORVENA_UNIT, unit.conf, auto).
#include <cstdint>

namespace usblink {

using Handle = void*;

enum Status : int {
    kSuccess = 0,
    kInvalidHandle = 0x01,
    kReadError = 0x02,
    kRxQueueNotReady = 0x03,
    kWriteError = 0x04,
    kResetError = 0x05,
    kInvalidParameter = 0x06,
    kDeviceNotFound = 0xFF,
};

// Queue status reported by CheckRxQueue.
enum QueueStatus : uint32_t {
    kQueueNoOverrun = 0,
    kQueueReady = 1,
    kQueueOverrun = 3,
};

int GetDeviceCount(uint32_t* count);
int OpenDevice(uint32_t index, Handle* handle);
int SetBaudRate(Handle handle, uint32_t baud);
int FlushBuffers(Handle handle, bool flushTransmit, bool flushReceive);
// Global, not per handle: they apply to every later Read and Write.
int SetTimeouts(uint32_t readTimeoutMs, uint32_t writeTimeoutMs);
int Write(Handle handle, const void* buffer, uint32_t count, uint32_t* written);
// Waits up to the read timeout for the first byte, then returns what has
// arrived (at most count); fewer bytes than asked, or none, is success.
// Fails once the unit is gone (cable pulled, simulator ended, microphone
// unplugged).
int Read(Handle handle, void* buffer, uint32_t count, uint32_t* read);
// Queue status: kQueueOverrun on the first check after received bytes were
// lost, else kQueueReady while bytes wait, else kQueueNoOverrun. A receive
// flush forgets an overrun not yet reported.
int CheckRxQueue(Handle handle, uint32_t* bytesInQueue, uint32_t* queueStatus);
// Waits until received bytes wait, at most timeoutMs, so that a reader sleeps
// until the unit sends instead of looking again and again; returns at once
// when bytes already wait. *bytesInQueue (optional) is what waits then, 0
// after the timeout. Fails once the unit is gone. Not one of the vendor
// library's calls: our transports can all wait on their bytes.
int WaitForRxQueue(Handle handle, uint32_t timeoutMs, uint32_t* bytesInQueue);
int Close(Handle handle);

}  // namespace usblink
