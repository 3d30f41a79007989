#pragma once
// The unit's package file in INF syntax: [Version] names the provider,
// [Strings] holds the %tokens% and the rule's settings, [Devices] lists the
// unit's USB IDs as USB\VID_xxxx&PID_yyyy.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace driverstore {

struct UsbId {
    std::string vendor;   // four lower-case hex digits
    std::string product;  // four lower-case hex digits
    bool operator==(const UsbId&) const = default;
};

struct InfPackage {
    std::string provider;
    std::string className;
    std::string driverVersion;
    std::string description;  // [Strings] UnitDesc
    std::string link;         // [Strings] Link: the name under /dev, empty for none
    std::string group;        // [Strings] Group: the group that may open it, empty for none
    std::vector<UsbId> devices;
};

// Parses the text of a package file (UTF-8, a byte-order mark allowed).
// nullopt with a message for the user in error when the file is unusable.
std::optional<InfPackage> ParseInfPackage(std::string_view text, std::string& error);

// "USB\VID_10C4&PID_EA61" in any case; nullopt for anything else.
std::optional<UsbId> ParseUsbId(std::string_view text);

// The ID written back as the package file writes it.
std::string FormatUsbId(const UsbId& id);

}  // namespace driverstore
