#include "UnitCheck.h"

#include <algorithm>

namespace voxmenu {
namespace {

std::optional<std::string> CheckVersion(VoxHost& host) {
    if (!IsAcceptedVersion(host.ProcessorVersion())) return kWrongVersion;
    return std::nullopt;
}

}  // namespace

bool IsAcceptedVersion(int32_t version) { return version == 4 || version == 7; }

std::optional<std::string> OpenAndCheckUnit(VoxHost& host) {
    try {
        if (host.ProcessorOpen() == 0) return std::string(kNoUnit) + "\n" + kNoUnitHint;
        return CheckVersion(host);
    } catch (...) {
        return kUnitErrorAtStart;
    }
}

std::string WithUnitReason(const std::string& message, const std::string& reason) {
    if (reason.empty()) return message;
    const size_t firstLineEnd = std::min(message.find('\n'), message.size());
    return message.substr(0, firstLineEnd) + "\nПричина: " + reason + message.substr(firstLineEnd);
}

std::optional<std::string> CheckUnitBeforeExercise(VoxHost& host) {
    try {
        return CheckVersion(host);
    } catch (...) {
        return kUnitErrorBeforeExercise;
    }
}

}  // namespace voxmenu
