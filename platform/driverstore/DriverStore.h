#pragma once
// The store of driver packages: on Linux, udev rules files in
// <root>/etc/udev/rules.d. The real store has "/" for root and reloads udev;
// ORVENA_DRIVER_STORE_ROOT puts the store in a folder of its own (tests).
#include <memory>
#include <string>
#include <vector>

#include "RulePackage.h"
#include "RuleReloader.h"

namespace driverstore {

class DriverStore {
public:
    DriverStore(std::string root, std::unique_ptr<RuleReloader> reloader);

    const std::string& RulesFolder() const { return rulesFolder_; }

    // The packages in the store, in the order of their names.
    std::vector<StorePackage> Packages() const;

    // Adds the package made from sourceName and reloads the rules. Answers its
    // published name, or an empty text with the reason in error. warning gets
    // a note when the rules are in place but could not be reloaded.
    std::string Add(const InfPackage& package, const std::string& sourceName, std::string& error,
                    std::string& warning);

    // Removes a package by its published name; false with the reason in error.
    bool Remove(const std::string& publishedName, std::string& error, std::string& warning);

private:
    std::string PathOf(const std::string& publishedName) const;

    std::string rulesFolder_;
    std::unique_ptr<RuleReloader> reloader_;
};

// The store ORVENA_DRIVER_STORE_ROOT names, else the system's.
DriverStore OpenDriverStore();

}  // namespace driverstore
