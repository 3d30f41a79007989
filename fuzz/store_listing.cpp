// Packages of any provider, class, version and file name added to a store,
// listed by the store tool and read the way drvsetup reads the listing: every
// line it asks for is there, and it finds exactly the maker's packages, in the
// order they were added.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFile.h"
#include "installer/StoreCommand.h"
#include "installer/StoreOutput.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kPackages = 4;
constexpr size_t kFieldsPerPackage = 4;  // provider, class, version, file name
constexpr std::string_view kMakers[] = {"Silicon Labs Software", "Silicon Laboratories Inc."};

// drvsetup compares the provider's bytes in the tool's code page.
bool IsMaker(const std::string& provider) {
    const std::string bytes = installer::StoreOutputBytes(provider);
    for (const std::string_view maker : kMakers)
        if (bytes == maker) return true;
    return false;
}

const fs::path& StoreRoot() {
    static const fs::path root =
        fs::temp_directory_path() / ("orvena-fuzz-store-" + std::to_string(::getpid()));
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> p = fuzz::NulSeparatedParts(
        std::string_view(reinterpret_cast<const char*>(data), size), kPackages * kFieldsPerPackage);
    fs::remove_all(StoreRoot());
    driverstore::DriverStore store(StoreRoot().string(), driverstore::MakeNoReloader());

    std::vector<std::string> makers;
    for (size_t i = 0; i < kPackages; ++i) {
        const std::string* f = &p[i * kFieldsPerPackage];
        driverstore::InfPackage package;
        package.provider = f[0];
        package.className = f[1];
        package.driverVersion = f[2];
        package.devices = {{"10c4", "ea6" + std::to_string(i)}};
        std::string error, warning;
        const std::string published = store.Add(package, f[3], error, warning);
        if (published.empty() && error.empty()) std::abort();  // a refusal says why
        if (!published.empty() && IsMaker(package.provider)) makers.push_back(published);
    }

    std::string output;
    if (installer::RunStoreCommand({"-e"}, store, output) != 0) std::abort();
    const installer::MakerPackages found =
        installer::FindMakerPackages(installer::SplitLines(installer::StoreOutputBytes(output)));
    if (found.missingLine || found.names != makers) std::abort();
    return 0;
}
