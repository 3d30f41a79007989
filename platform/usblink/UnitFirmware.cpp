/*
 * Runs one-byte commands against two pieces of state, the scanning flag and the P2 bits. Only the
 * version and P2 queries can produce a reply, and the version query may be configured to stay
 * silent.
 */
#include "UnitFirmware.h"

namespace usblink {

std::optional<uint8_t> UnitFirmware::Command(uint8_t code) {
    switch (code) {
        case kCommandReset:
            scanning_ = false;
            p2_ = 0;
            return std::nullopt;
        case kCommandVersion:
            if (!settings_.answersVersion) return std::nullopt;
            return Reply(settings_.version);
        case kCommandStartScan:
            scanning_ = true;
            return std::nullopt;
        case kCommandStopScan:
            scanning_ = false;
            return std::nullopt;
        case kCommandGetP2:
            return Reply(p2_);
        default:
            break;
    }
    if (code >= kCommandFirstP2Bit && code <= kCommandLastP2Bit) {
        const int offset = code - kCommandFirstP2Bit;
        const auto mask = static_cast<uint8_t>(1u << (offset / 2));
        // Even offsets clear and odd ones set: code 15 has offset 5, so it sets bit 2 (mask 4),
        // and code 14 clears the same bit.
        p2_ = offset % 2 ? (p2_ | mask) : (p2_ & ~mask);
    }
    return std::nullopt;
}

}  // namespace usblink
