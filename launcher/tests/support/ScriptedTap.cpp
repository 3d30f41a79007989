/*
 * Plays the unit for signal-check tests: queued samples wait in a deque and leave through
 * ReadSamples, scaled by the gain in force at that moment. Scan and settings calls are noted in
 * the calls list and change plain public fields, which a test may also set directly.
 */
#include "support/ScriptedTap.h"

#include <algorithm>
#include <cmath>

namespace voxmenu::testing {

void ScriptedTap::Capture(const std::vector<int16_t>& samples) {
    pending_.insert(pending_.end(), samples.begin(), samples.end());
}

void ScriptedTap::CaptureSilence(double seconds) {
    // The product is cut to a whole number, so one second gives 23437 zeros.
    Capture(std::vector<int16_t>(static_cast<size_t>(seconds * 23437.5), 0));
}

bool ScriptedTap::StartScan() {
    calls.push_back("StartScan");
    scanning = true;
    return true;
}

void ScriptedTap::StopScan() {
    calls.push_back("StopScan");
    scanning = false;
}

size_t ScriptedTap::ReadSamples(int16_t* buffer, size_t max) {
    // A short queue gives a short read, and an empty one returns 0 without waiting.
    const size_t count = std::min(max, pending_.size());
    // Decibels to an amplitude factor: 20 dB is 10, so a sample of 5000 becomes 50000 and is
    // clamped to 32767.
    const double factor = std::pow(10.0, gainDb / 20.0);
    for (size_t i = 0; i < count; ++i) {
        buffer[i] = static_cast<int16_t>(
            std::clamp(std::lround(pending_.front() * factor), -32768L, 32767L));
        pending_.pop_front();
    }
    return count;
}

bool ScriptedTap::ChooseDevice(const std::string& name, std::string*) {
    calls.push_back("ChooseDevice " + name);
    unit.device = name;
    return true;
}

bool ScriptedTap::StoreGain(double gain, std::string* error) {
    calls.push_back("StoreGain");
    // A refused store keeps the old gain and gainStored; error must point to a string here.
    if (failStore) {
        *error = "Не удалось записать файл ./unit.conf";
        return false;
    }
    gainDb = gain;
    gainStored = true;
    return true;
}

bool ScriptedTap::SetPrecisePitch(bool on, std::string*) {
    calls.push_back(on ? "SetPrecisePitch on" : "SetPrecisePitch off");
    precise = on;
    return true;
}

std::string ScriptedTap::TakeNotice() {
    std::string taken;
    // The swap leaves notice empty, so a notice is handed out once.
    taken.swap(notice);
    return taken;
}

}  // namespace voxmenu::testing
