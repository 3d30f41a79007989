#pragma once
// The unit's side of the command link, shared by the simulator and the
// virtual unit: one-byte commands, replies of the lengths the driver expects.
#include <cstdint>
#include <optional>

namespace usblink {

enum UnitCommand : uint8_t {
    kCommandReset = 1,
    kCommandVersion = 2,
    kCommandStartScan = 7,
    kCommandStopScan = 8,
    kCommandFirstP2Bit = 10,  // 10 + 2n clears bit n, 11 + 2n sets it, n = 0..3
    kCommandLastP2Bit = 17,
    kCommandGetP2 = 18,
};

inline constexpr uint8_t kDefaultUnitVersion = 7;

struct FirmwareSettings {
    uint8_t version = kDefaultUnitVersion;
    bool answersVersion = true;  // false: the version query goes unanswered
    bool answersFF = false;      // every reply byte is 0xFF
};

class UnitFirmware {
public:
    explicit UnitFirmware(FirmwareSettings settings = {}) : settings_(settings) {}

    // Carries out one command; the reply byte when the command has one.
    // Unknown codes are ignored, as the unit does.
    std::optional<uint8_t> Command(uint8_t code);

    bool Scanning() const { return scanning_; }
    uint8_t P2() const { return p2_; }

private:
    uint8_t Reply(uint8_t value) const { return settings_.answersFF ? 0xFF : value; }

    FirmwareSettings settings_;
    bool scanning_ = false;
    uint8_t p2_ = 0;
};

}  // namespace usblink
