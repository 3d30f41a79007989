/*
 * Supplies the two reloaders a DriverStore can own: one runs udevadm, the other does nothing and
 * reports success.
 */
#include "RuleReloader.h"

#include <vector>

#include "platform/system/Process.h"

namespace driverstore {
namespace {

class UdevReloader : public RuleReloader {
public:
    bool Reload(std::string& error) override {
        // The order matters: the replayed events must meet the new rules, so the reload comes
        // first, and if it fails the trigger is not run.
        const std::vector<std::vector<std::string>> steps = {
            {"control", "--reload", "--timeout=10"},
            {"trigger", "--action=change", "--subsystem-match=tty"},
        };
        for (const auto& args : steps) {
            std::string output;
            if (platform::RunProgramForOutput("udevadm", args, output) != 0) {
                error = "udevadm " + args.front() + " не выполнен";
                return false;
            }
        }
        return true;
    }
};

class NoReloader : public RuleReloader {
public:
    // Success leaves the text untouched, so Add and Remove append no warning.
    bool Reload(std::string&) override { return true; }
};

}  // namespace

std::unique_ptr<RuleReloader> MakeUdevReloader() { return std::make_unique<UdevReloader>(); }

std::unique_ptr<RuleReloader> MakeNoReloader() { return std::make_unique<NoReloader>(); }

}  // namespace driverstore
