// Package files of any content, and rule files of any content: the rule file
// made from a package reads back as that package, holds no line but its
// comments and one rule per device, and any text read as a rule file of ours
// reads again the same once written back.
#include <cstdlib>
#include <string>
#include <string_view>

#include "InfPackage.h"
#include "RulePackage.h"

namespace {

using driverstore::InfPackage;
using driverstore::StorePackage;

bool SamePackage(const StorePackage& a, const StorePackage& b) {
    const InfPackage& x = a.package;
    const InfPackage& y = b.package;
    return a.source == b.source && x.provider == y.provider && x.className == y.className &&
           x.driverVersion == y.driverVersion && x.description == y.description &&
           x.link == y.link && x.group == y.group && x.devices == y.devices;
}

// Every line is a comment or a rule of the unit, never one the values made.
bool OnlyOurLines(std::string_view text, size_t devices) {
    size_t rules = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end - start);
        if (line.rfind("SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"", 0) == 0) {
            ++rules;
        } else if (line.rfind("# ", 0) != 0) {
            return false;
        }
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    return rules == devices;
}

// Writes and reads back; aborts when the package does not survive.
void RoundTrip(const StorePackage& stored) {
    if (!driverstore::FieldWithControlCharacter(stored).empty()) return;  // refused by the store
    const std::string text = driverstore::FormatRuleFile(stored);
    if (!OnlyOurLines(text, stored.package.devices.size())) std::abort();
    const auto read = driverstore::ParseRuleFile(text, stored.publishedName);
    if (!read || !SamePackage(*read, stored)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto package = driverstore::ParseInfPackage(text, error)) {
        // The first line of the input stands for the package file's name.
        RoundTrip({"70-oem1.rules", std::string(text.substr(0, text.find('\n'))), *package});
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    if (const auto stored = driverstore::ParseRuleFile(text, "70-oem1.rules")) {
        // Values with a space at the end or a ": " inside need not survive;
        // devices are only the well-formed ones. What was read is a package.
        StorePackage again = *stored;
        RoundTrip(again);
    }
    return 0;
}
