#include "UsbLink.h"

#include <atomic>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "UnitFactory.h"
#include "UnitNotice.h"
#include "UnitSelection.h"
#include "VirtualUnitControl.h"

namespace usblink {
namespace {

std::atomic<uint32_t> readTimeoutMs{1000};
std::atomic<uint32_t> writeTimeoutMs{1000};

std::mutex devicesMutex;
std::map<Handle, std::shared_ptr<UnitDevice>> devices;
std::atomic<bool> microphoneOpened{false};

// The transport has no window of its own; the launcher reports the missing
// unit and shows this reason with it (also on standard error).
void Explain(const std::string& message) { AddUnitNotice(message); }

// The concrete unit to use now, or nullopt (explained) when there is none.
std::optional<UnitSelection> SelectedUnit(bool explain) {
    const ResolvedSelection resolved = ResolveUnitSelection();
    if (!resolved.selection) {
        if (explain)
            Explain("непонятное значение " + resolved.source + " \"" +
                    AbridgedForMessage(resolved.text) +
                    "\"; допустимо auto, serial:<порт>, sim:<pty>, mic, mic:<имя>, wav:<файл>, "
                    "wav-once:<файл>, tone:<Гц>, script:<файл или текст>");
        return std::nullopt;
    }
    if (explain && !resolved.problem.empty()) AddUnitNotice(resolved.problem);
    if (resolved.selection->scheme != UnitScheme::Auto) return resolved.selection;
    auto concrete = ResolveAuto();
    if (!concrete && explain) Explain("блок обработки сигнала и микрофон не найдены");
    return concrete;
}

// Hands out a shared pointer, so a device outlives a Close made on another thread while a call
// still runs on it. A null, unknown or closed handle gives nullptr.
std::shared_ptr<UnitDevice> Find(Handle handle) {
    std::lock_guard lock(devicesMutex);
    const auto it = devices.find(handle);
    return it == devices.end() ? nullptr : it->second;
}

}  // namespace

int GetDeviceCount(uint32_t* count) {
    if (!count) return kInvalidParameter;
    const auto selection = SelectedUnit(true);
    const UnitBackend* backend = selection ? FindBackend(selection->scheme) : nullptr;
    *count = backend && backend->present(*selection) ? 1 : 0;
    if (backend && *count == 0)
        Explain("не найден блок \"" + AbridgedForMessage(FormatUnitSelection(*selection)) + "\"");
    return kSuccess;
}

int OpenDevice(uint32_t index, Handle* handle) {
    if (!handle) return kInvalidParameter;
    *handle = nullptr;
    if (index != 0) return kDeviceNotFound;
    const auto selection = SelectedUnit(false);
    const UnitBackend* backend = selection ? FindBackend(selection->scheme) : nullptr;
    if (!backend) return kDeviceNotFound;
    std::string error;
    std::shared_ptr<UnitDevice> device = backend->open(*selection, &error);
    if (!device) {
        Explain(error);
        return kDeviceNotFound;
    }
    microphoneOpened = selection->scheme == UnitScheme::Mic;
    std::lock_guard lock(devicesMutex);
    *handle = device.get();
    devices.emplace(*handle, std::move(device));
    return kSuccess;
}

int SetBaudRate(Handle handle, uint32_t baud) {
    const auto device = Find(handle);
    return device ? device->SetBaudRate(baud) : kInvalidHandle;
}

int FlushBuffers(Handle handle, bool flushTransmit, bool flushReceive) {
    const auto device = Find(handle);
    return device ? device->Flush(flushTransmit, flushReceive) : kInvalidHandle;
}

// Read and Write pass the value on when they start, so a call already waiting keeps its old
// timeout.
int SetTimeouts(uint32_t readTimeout, uint32_t writeTimeout) {
    readTimeoutMs = readTimeout;
    writeTimeoutMs = writeTimeout;
    return kSuccess;
}

int Write(Handle handle, const void* buffer, uint32_t count, uint32_t* written) {
    // Cleared before the checks, so a refused call leaves no stale count with the caller.
    if (written) *written = 0;
    const auto device = Find(handle);
    if (!device) return kInvalidHandle;
    if (!buffer && count > 0) return kInvalidParameter;
    return device->Write(static_cast<const uint8_t*>(buffer), count, written, writeTimeoutMs);
}

int Read(Handle handle, void* buffer, uint32_t count, uint32_t* read) {
    if (read) *read = 0;
    const auto device = Find(handle);
    if (!device) return kInvalidHandle;
    if (!buffer && count > 0) return kInvalidParameter;
    return device->Read(static_cast<uint8_t*>(buffer), count, read, readTimeoutMs);
}

int CheckRxQueue(Handle handle, uint32_t* bytesInQueue, uint32_t* queueStatus) {
    const auto device = Find(handle);
    return device ? device->CheckRxQueue(bytesInQueue, queueStatus) : kInvalidHandle;
}

int WaitForRxQueue(Handle handle, uint32_t timeoutMs, uint32_t* bytesInQueue) {
    if (bytesInQueue) *bytesInQueue = 0;
    const auto device = Find(handle);
    if (!device) return kInvalidHandle;
    // VirtualDevice stores its count without a null check, so it gets a local and the caller's
    // pointer stays optional.
    uint32_t waiting = 0;
    const int status = device->WaitForRxQueue(timeoutMs, &waiting);
    if (bytesInQueue) *bytesInQueue = waiting;
    return status;
}

int Close(Handle handle) {
    // Declared outside the locked block: if this is the last reference, the destructor, which
    // joins the stream thread in VirtualDevice, runs after the mutex is released.
    std::shared_ptr<UnitDevice> device;
    {
        std::lock_guard lock(devicesMutex);
        const auto it = devices.find(handle);
        if (it == devices.end()) return kInvalidHandle;
        device = std::move(it->second);
        devices.erase(it);
    }
    return kSuccess;  // the device closes when its last user lets go
}

bool OpenedUnitIsMicrophone() { return microphoneOpened; }

}  // namespace usblink
