#pragma once
// Telling the device manager that the rules changed, so that an attached
// unit gets its rights at once.
#include <memory>
#include <string>

namespace driverstore {

class RuleReloader {
public:
    virtual ~RuleReloader() = default;
    // False with a message for the user when the rules could not be reloaded
    // (they still apply from the next time the unit is plugged in).
    virtual bool Reload(std::string& error) = 0;
};

// udevadm: reload the rules, then replay the events of the serial ports.
std::unique_ptr<RuleReloader> MakeUdevReloader();

// For a store in a test folder: nothing to reload.
std::unique_ptr<RuleReloader> MakeNoReloader();

}  // namespace driverstore
