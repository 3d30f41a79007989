/*
 * Turns a store package into the text of a udev rules file and reads that text back. Writing,
 * reading and checking share one table of header fields, while Source and Devices are handled
 * beside it. Reading rebuilds the package from the comment lines alone and skips the rules below
 * them. The format gives each value a single line, so values have to pass the control character
 * check before they are formatted; the formatter itself does not look.
 */
#include "RulePackage.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace driverstore {
namespace {

// Compared with the whole first line, so changing one character here makes the files already
// written parse as no package.
constexpr std::string_view kMarker = "# Orvena-7 driver store package";

struct HeaderField {
    std::string_view name;
    std::string InfPackage::*member;
};

// A new text member needs only a row here to be written, read and checked. Renaming a row loses
// that value in existing files.
constexpr HeaderField kFields[] = {
    {"Provider", &InfPackage::provider},
    {"Class", &InfPackage::className},
    {"Version", &InfPackage::driverVersion},
    {"Description", &InfPackage::description},
    {"Link", &InfPackage::link},
    {"Group", &InfPackage::group},
};

// The rule that lets the seat user (and the group, for remote logins) open
// the unit's serial port and gives it a stable name.
std::string RuleFor(const UsbId& id, const InfPackage& package) {
    std::string rule = "SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"" + id.vendor +
                       "\", ATTRS{idProduct}==\"" + id.product + "\", TAG+=\"uaccess\"";
    if (!package.group.empty()) rule += ", GROUP=\"" + package.group + "\", MODE=\"0660\"";
    if (!package.link.empty()) rule += ", SYMLINK+=\"" + package.link + "\"";
    return rule + "\n";
}

std::string DeviceList(const InfPackage& package) {
    std::string list;
    // The parser splits this list at white space, hence one blank between ids and none in front.
    for (const UsbId& id : package.devices) list += (list.empty() ? "" : " ") + FormatUsbId(id);
    return list;
}

bool HasControlCharacter(std::string_view value) {
    // The cast matters where char is signed: the bytes of Cyrillic UTF-8 text would be negative
    // and count as below 0x20.
    return std::any_of(value.begin(), value.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

}  // namespace

std::string FieldWithControlCharacter(const StorePackage& stored) {
    if (HasControlCharacter(stored.source)) return "Source";
    for (const HeaderField& field : kFields) {
        if (HasControlCharacter(stored.package.*field.member)) return std::string(field.name);
    }
    for (const UsbId& id : stored.package.devices) {
        if (HasControlCharacter(id.vendor + id.product)) return "Devices";
    }
    return {};
}

std::string FormatRuleFile(const StorePackage& stored) {
    std::string text = std::string(kMarker) + "\n";
    text += "# Source: " + stored.source + "\n";
    for (const HeaderField& field : kFields) {
        text += "# " + std::string(field.name) + ": " + stored.package.*field.member + "\n";
    }
    text += "# Devices: " + DeviceList(stored.package) + "\n";
    for (const UsbId& id : stored.package.devices) text += RuleFor(id, stored.package);
    return text;
}

std::optional<StorePackage> ParseRuleFile(std::string_view text, const std::string& fileName) {
    std::istringstream in{std::string(text)};
    std::string line;
    if (!std::getline(in, line) || line != kMarker) return std::nullopt;
    StorePackage stored;
    stored.publishedName = fileName;
    // Every comment line is read, the first of each name counts: a file an
    // older install wrote with a stray line in its header still lists.
    std::set<std::string, std::less<>> seen;
    while (std::getline(in, line)) {
        const size_t colon = line.find(": ");
        // The prefix fills positions 0 and 1, so colon is at least 2 here and the subtraction
        // below cannot wrap.
        if (line.rfind("# ", 0) != 0 || colon == std::string::npos) continue;
        const std::string_view name = std::string_view(line).substr(2, colon - 2);
        // The name is a view into line, which the next getline overwrites; the set keeps its own
        // copy.
        if (!seen.emplace(name).second) continue;
        // Split at the first colon only: "# Link: a: b" gives the value "a: b".
        const std::string value = line.substr(colon + 2);
        if (name == "Source") stored.source = value;
        if (name == "Devices") {
            std::istringstream ids(value);
            for (std::string word; ids >> word;) {
                if (auto id = ParseUsbId(word)) stored.package.devices.push_back(*id);
            }
        }
        for (const HeaderField& field : kFields) {
            if (name == field.name) stored.package.*field.member = value;
        }
    }
    return stored;
}

}  // namespace driverstore
