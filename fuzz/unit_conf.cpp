// unit.conf values of any content: reading never fails, a selection written
// back reads as the same selection (the name whatever it holds, the gain to
// a tenth of a decibel), stored to unit.conf it comes back from the file,
// and a message never echoes more than a readable piece of the value.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "UnitSelection.h"

namespace {

using usblink::UnitScheme;
using usblink::UnitSelection;

std::optional<double> Tenths(std::optional<double> gain) {
    if (!gain) return gain;
    return std::round(*gain * 10.0) / 10.0;
}

bool SameSelection(const UnitSelection& read, const UnitSelection& written) {
    return read.scheme == written.scheme && read.argument == written.argument &&
           Tenths(read.gainDb) == Tenths(written.gainDb);
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("fuzz-unit-conf-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Whole UTF-8 characters of at most four bytes, and the length told.
    if (usblink::AbridgedForMessage(text).size() > usblink::kMessageTextLimit * 4 + 64)
        std::abort();
    std::string problem;
    const auto selection = usblink::ParseUnitSelection(text, &problem);
    if (!selection) return 0;
    const auto again = usblink::ParseUnitSelection(usblink::FormatUnitSelection(*selection));
    if (!again || !SameSelection(*again, *selection)) std::abort();
    if (selection->scheme != UnitScheme::Mic) return 0;

    // Through the file, as the signal check stores a choice.
    unsetenv("ORVENA_UNIT");
    std::filesystem::remove(Folder() / "unit.conf");
    std::string error;
    if (!usblink::StoreMicSelection(Folder(), *selection, &error)) std::abort();
    const auto resolved = usblink::ResolveUnitSelection(Folder());
    if (!resolved.selection || !SameSelection(*resolved.selection, *selection)) std::abort();
    if (Tenths(usblink::StoredMicGain(Folder(), selection->argument)) != Tenths(selection->gainDb))
        std::abort();
    return 0;
}
